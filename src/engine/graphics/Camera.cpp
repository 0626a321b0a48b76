/*
 * Keeps a list of the enabled cameras and converts points between world, viewport and screen. Both
 * directions rest on `HalfSizeAt`, the half extent of the picture at a distance, so they undo each
 * other wherever that is not zero. A viewport runs from 0 to 1 across the picture, and z stays the
 * distance along the view in viewport and screen points alike.
 */
#include "engine/graphics/Camera.h"

#include "engine/base/types/Type.h"
#include "engine/device/Screen.h"
#include "engine/scene/Transform.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {
namespace {

// The pointers are not owned: a camera is listed from `OnEnable` to `OnDisable`. `inOrder` is only
// the buffer that `All` fills anew.
struct EnabledCameras final : Service {
    std::vector<Camera*> asEnabled;
    std::vector<Camera*> inOrder;
};

} // namespace

ENGINE_REGISTER_ENUM(ClearMode, Sky, SolidColor, DepthOnly, Nothing);
ENGINE_REGISTER_ENUM(TransparencySortMode, Default, Perspective, Orthographic);
ENGINE_REGISTER_ENUM(OpaqueSortMode, Default, FrontToBack, NoDistanceSort);
ENGINE_REGISTER(Camera);

void Camera::Describe(Type<Camera>& type) {
    type.Base<Component>()
        .Field("clearMode", &Camera::clearMode)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearPlane", &Camera::nearPlane)
        .Field("farPlane", &Camera::farPlane)
        .Field("order", &Camera::order)
        .Property("pixelWidth", &Camera::PixelWidth)
        .Property("pixelHeight", &Camera::PixelHeight)
        .Property("aspect", &Camera::Aspect)
        .Method("WorldToViewport(point)", &Camera::WorldToViewport)
        .Method("ViewportToWorld(point)", &Camera::ViewportToWorld)
        .Method("ViewportToScreen(point)", &Camera::ViewportToScreen)
        .Method("ScreenToViewport(point)", &Camera::ScreenToViewport)
        .Method("WorldToScreen(point)", &Camera::WorldToScreen)
        .Method("ScreenToWorld(point)", &Camera::ScreenToWorld)
        .StaticProperty("main", &Camera::Main);
}

// Among several enabled cameras with the tag, the one enabled first wins.
Camera* Camera::Main() {
    for (Camera* camera : Services::Use<EnabledCameras>().asEnabled)
        if (camera->GetSceneObject().Tag() == MainTag) return camera;
    return nullptr;
}

// The span looks into a shared buffer, so the next call overwrites it. Don't keep it.
std::span<Camera* const> Camera::All() {
    auto& cameras = Services::Use<EnabledCameras>();
    // Sorting by insertion is stable without allocating.
    cameras.inOrder.clear();
    // Equal orders keep the order of enabling: A, B and C with orders 0, 1 and 0 come out as A, C,
    // B.
    for (Camera* camera : cameras.asEnabled)
        cameras.inOrder.insert(std::ranges::upper_bound(cameras.inOrder, camera->order, {}, &Camera::order), camera);
    return cameras.inOrder;
}

int Camera::PixelWidth() const {
    return Screen::Width();
}

int Camera::PixelHeight() const {
    return Screen::Height();
}

float Camera::Aspect() const {
    return Screen::Aspect();
}

bool Camera::HasUsableView() const {
    // Only a perspective view needs a near plane in front of the camera; an orthographic one may
    // start at or behind it.
    const bool hasOpening = orthographic ? orthographicSize > 0 : nearPlane > 0 && fieldOfView > 0 && fieldOfView < 180;
    const Vector3 position = GetTransform().Position();
    // An infinity or NaN in any of the four spoils the sum, so one test covers them all.
    return hasOpening && nearPlane < farPlane && std::isfinite(farPlane + position.x + position.y + position.z);
}

Matrix4 Camera::WorldToView() const {
    const Transform& pose = GetTransform();
    // The inverse of the camera's pose: a point is first moved by the negated position, then
    // turned back. The conjugate is the inverse only of a unit quaternion.
    return glm::translate(glm::mat4_cast(glm::conjugate(pose.Rotation())), -pose.Position());
}

Matrix4 Camera::Projection() const {
    if (!orthographic) return glm::perspectiveLH_NO(glm::radians(fieldOfView), Aspect(), nearPlane, farPlane);
    const Vector2 half = HalfSizeAt(0);
    return glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, nearPlane, farPlane);
}

Vector3 Camera::WorldToViewport(Vector3 world) const {
    const Vector3 view = ApplyToPoint(WorldToView(), world);
    // Behind a perspective camera the half size is negative, which mirrors the point; its negative
    // z tells.
    const Vector2 half = HalfSizeAt(view.z);
    // Nothing in the camera's own plane has a place in a perspective picture.
    if (half.y == 0) return {0, 0, view.z};
    // With a half size of (10, 5), the view point (5, 0, 3) becomes (0.75, 0.5, 3).
    return {Vector2(view) / half * 0.5f + 0.5f, view.z};
}

Vector3 Camera::ViewportToWorld(Vector3 viewport) const {
    const Vector3 view((Vector2(viewport) * 2.0f - 1.0f) * HalfSizeAt(viewport.z), viewport.z);
    return GetTransform().Position() + GetTransform().Rotation() * view;
}

Vector3 Camera::ViewportToScreen(Vector3 viewport) const {
    return viewport * Vector3(Screen::Size(), 1);
}

Vector3 Camera::ScreenToViewport(Vector3 screen) const {
    return screen / Vector3(Screen::Size(), 1);
}

Ray Camera::RayThrough(Vector2 screen) const {
    // The difference is how far the picture widens per unit of distance. It is zero for an
    // orthographic camera, whose rays all run straight ahead. With a field of view of 90 degrees,
    // the middle of the top edge gives (0, 1), a ray 45 degrees up.
    const Vector2 slope = (screen / Screen::Size() * 2.0f - 1.0f) * (HalfSizeAt(1) - HalfSizeAt(0));
    // The ray starts on the near plane, not at the camera.
    return {ScreenToWorld({screen, nearPlane}), GetTransform().Rotation() * glm::normalize(Vector3(slope, 1))};
}

Vector2 Camera::HalfSizeAt(float distance) const {
    const float halfHeight = orthographic ? orthographicSize : distance * std::tan(glm::radians(fieldOfView) / 2);
    return {halfHeight * Aspect(), halfHeight};
}

void Camera::OnEnable() {
    Services::Use<EnabledCameras>().asEnabled.push_back(this);
}

void Camera::OnDisable() {
    std::erase(Services::Use<EnabledCameras>().asEnabled, this);
}

} // namespace Engine
