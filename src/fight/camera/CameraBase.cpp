/*
 * Holds the settings that fight cameras share and keeps the camera's x within the scene. Each
 * frame runs UpdateCamera, and the late frame measures the view and then clamps whatever position
 * it finds. SetTarget and SetFightCamera only store what is to be followed; moving the camera
 * after it is left to derived classes.
 */
#include "fight/camera/CameraBase.h"

#include "core/time/Timer.h"
#include "engine/base/types/Type.h"
#include "engine/graphics/Camera.h"

using namespace Engine;

ENGINE_REGISTER(CameraBase);

void CameraBase::Describe(Type<CameraBase>& type) {
    DescribeManager(type)
        .Field("m_height", &CameraBase::m_height)
        .Field("m_distance", &CameraBase::m_distance)
        .Field("m_fov", &CameraBase::m_fov)
        .Field("m_mainCamera", &CameraBase::m_mainCamera)
        .Field("m_fullScreenEffectRoot", &CameraBase::m_fullScreenEffectRoot)
        .Field("m_groundY", &CameraBase::m_groundY)
        .Property("m_originalHeight", &CameraBase::m_originalHeight)
        .Property("m_originalDistance", &CameraBase::m_originalDistance)
        .Property("m_originalFov", &CameraBase::m_originalFov)
        .Property("MainCamera", &CameraBase::MainCamera)
        .Property("FullScreenEffectRoot", &CameraBase::FullScreenEffectRoot)
        .Method("SetSceneRange(left, right)", &CameraBase::SetSceneRange)
        .Method("SetTarget(trans, args)", &CameraBase::SetTarget)
        .Method("SetFightCamera(val1, val, fact, isRun, face)",
                [](CameraBase& self, float groundY, const Value& /*unused*/, float factorX, bool isRun, int face) {
                    // The second argument is accepted but has no effect.
                    self.SetFightCamera(groundY, factorX, isRun, face);
                })
        .Method("GetFovPercent()", &CameraBase::GetFovPercent)
        .Method("SetHeight(height)", &CameraBase::SetHeight)
        .Method("SetDistance(dis)", &CameraBase::SetDistance)
        .Method("SetFov(fov)", &CameraBase::SetFov)
        .Method("UpdateCamera(delta)", &CameraBase::UpdateCamera)
        .Method("LateUpdateCamera(delta)", &CameraBase::LateUpdateCamera)
        .Method("SetupCamera(args)", &CameraBase::SetupCamera)
        .Method("CameraEnabled()", &CameraBase::CameraEnabled)
        .Method("InitCamera()", &CameraBase::InitCamera);
}

Camera* CameraBase::MainCamera() const {
    return m_mainCamera.Get();
}

void CameraBase::SetSceneRange(float left, float right) {
    m_sceneLeft = left;
    m_sceneRight = right;
    // No real aspect is 0, so the next UpdateAspect measures the view again even if nothing else
    // has changed.
    m_cacheAspect = 0;
}

void CameraBase::SetTarget(Transform* trans, const ValueList& args) {
    // Setting the same target again returns here, so its new args are not applied.
    if (m_target == trans) return;
    // Stored before the setup, because an override of SetupCamera may read the target.
    m_target = trans;
    SetupCamera(args);
}

void CameraBase::SetFightCamera(float groundY, float factorX, bool isRun, int face) {
    m_groundY = groundY;
    m_factorX = factorX;
    m_isRun = isRun;
    m_face = face;
}

float CameraBase::GetFovPercent() const {
    // With an original of 60, a fov of 45 gives 0.75 and one of 75 is cut to 1. An original of 0
    // gives 1 instead of a division by zero.
    return m_originalFov == 0 ? 1 : Clamp01(m_fov / m_originalFov);
}

void CameraBase::OnCreate() {
    SingletonBehaviour::OnCreate();
    // The originals are taken before InitCamera, so an override finds them filled in and may still
    // change them.
    m_originalHeight = m_height;
    m_originalDistance = m_distance;
    m_originalFov = m_fov;
    InitCamera();
}

void CameraBase::OnFrame() {
    UpdateCamera(VEXA::Utility::Timer::deltaTime());
}

void CameraBase::OnLateFrame() {
    // UpdatePosX relies on the half width that this refreshes, so the order matters.
    UpdateAspect();
    UpdatePosX();
}

void CameraBase::UpdateAspect() {
    if (!m_mainCamera) return;
    const float aspect = m_mainCamera->Aspect();
    const float z = GetTransform().Position().z;
    if (aspect == m_cacheAspect && z == m_cacheZ) return;
    m_cacheAspect = aspect;
    m_cacheZ = z;
    m_viewX = m_mainCamera->HalfSizeAt(std::abs(z)).x;
}

void CameraBase::UpdatePosX() {
    // With a scene from -10 to 30 and a half width of 8, x stays between -2 and 22. With a half
    // width of 25 the bounds cross, at 15 and 5, and x is left alone.
    const float low = m_sceneLeft + m_viewX;
    const float high = m_sceneRight - m_viewX;
    Vector3 position = GetTransform().Position();
    if (low < high) position.x = Clamp(position.x, low, high);
    GetTransform().SetPosition(position);
}
