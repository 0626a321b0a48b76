#pragma once

#include "core/managers/SingletonBehaviour.h"
#include "core/time/FrameOrders.h"
#include "fight/GameDefine.h"

/// The main camera of a fight scene. The scripts move it by `LateUpdateCamera`; after that, in every frame, it sees
/// to it that the view does not reach past the ends of the scene.
class CameraBase : public VEXA::Utility::SingletonBehaviour<CameraBase> {
public:
    Engine::Camera* MainCamera() const;
    Engine::Transform* FullScreenEffectRoot() const { return m_fullScreenEffectRoot.Get(); }

    /// A scene that is narrower than the view does not restrict the camera.
    void SetSceneRange(float left, float right);

    /// The actor to follow. A new one runs `SetupCamera` with `args`.
    void SetTarget(Engine::Transform* trans, const Engine::ValueList& args = {});

    /// The hero's state, for every frame. `face` is 1 for right and -1 for left.
    void SetFightCamera(float groundY, float factorX, bool isRun, int face);

    /// `m_fov` as a share of the last one that was set by `SetFov`, from 0 to 1.
    float GetFovPercent() const;

    // Unlike a write to the field, each of these also becomes the original value.
    virtual void SetHeight(float height) { m_height = m_originalHeight = height; }
    virtual void SetDistance(float dis) { m_distance = m_originalDistance = dis; }
    virtual void SetFov(float fov) { m_fov = m_originalFov = fov; }

    virtual void UpdateCamera(float /*delta*/) {}
    virtual void LateUpdateCamera(float delta) = 0;
    virtual void SetupCamera(const Engine::ValueList& /*args*/) {}
    virtual bool CameraEnabled() const { return true; }
    virtual void InitCamera() {}

    static void Describe(Engine::Type<CameraBase>& type);

    /// Of the point that is followed above the ground, and of the camera along z from what it follows.
    float m_height = 0;
    float m_distance = 0;
    float m_fov = GameDefine::Get().g_CameraFov;
    float m_groundY = 0;

protected:
    void OnCreate() override;
    int FrameOrder() const override { return VEXA::FrameOrders::Camera; }

    Engine::Handle<Engine::Transform> m_target;

    /// How far the camera looks ahead of a hero in full run.
    float m_factorX = 0.4f;
    bool m_isRun = false;
    int m_face = 0;

private:
    void OnFrame() override;
    void OnLateFrame() override;
    void UpdateAspect();
    void UpdatePosX();

    Engine::Handle<Engine::Camera> m_mainCamera;
    Engine::Handle<Engine::Transform> m_fullScreenEffectRoot;
    float m_originalHeight = 0;
    float m_originalDistance = 0;
    float m_originalFov = 0;

    /// Half the width that is seen at z = 0, and the aspect and z for which that holds.
    float m_viewX = 0;
    float m_cacheAspect = 0;
    float m_cacheZ = 0;

    float m_sceneLeft = 0;
    float m_sceneRight = 0;
};
