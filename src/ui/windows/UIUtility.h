#pragma once

#include "engine/base/types/Event.h"
#include "engine/scene/FrameRoutine.h"

namespace Engine {
class Camera;
class Mesh;
class RectangleTransform;
class SceneObject;
class Transform;
class Tween;
} // namespace Engine

namespace VEXA::UI {

/// Conversions between the world and the windows, and other conveniences for screens.
class UIUtility {
public:
    using Vector2 = Engine::Vector2;
    using Vector3 = Engine::Vector3;
    using Color = Engine::Color;

    /// Makes `handler`, if there is one, the event's only handler.
    static void SetEventHandler(Engine::EventHandlers* event, const Engine::Function& handler);

    // These go through the window manager's camera, and give zero when a camera is missing.

    /// Where a point of the world or a transform is seen, in the local space of `targetTransform`.
    static Vector2 WorldToUIPos(const Engine::Camera* worldCamera, Vector3 point,
                                const Engine::RectangleTransform& targetTransform);
    static Vector2 WorldToUIPos(const Engine::Camera* worldCamera, const Engine::Transform& transform,
                                const Engine::RectangleTransform& targetTransform);

    /// The point of the world's plane at `z` that is seen where `targetTransform` is.
    static Vector3 UIPosToWorld(const Engine::Camera* worldCamera, const Engine::RectangleTransform& targetTransform,
                                float z);
    static Vector3 ViewPortToUIPos(Vector3 vPos, const Engine::RectangleTransform& target);

    static std::shared_ptr<Engine::Tween>
    MotivoFloat(Engine::Callable<float()> getter, Engine::Callable<void(float)> setter, float endValue, float duration);
    static std::shared_ptr<Engine::Tween>
    MotivoColor(Engine::Callable<Color()> getter, Engine::Callable<void(Color)> setter, Color endValue, float duration);

    /// The active graphics on and below `root` as one mesh, at a hundredth of their size, which belongs to the
    /// caller. Its second texture coordinates run from 0 to 1 over the whole.
    static Engine::Mesh& BakeUIMesh(const Engine::SceneObject& root);

    /// "999", "1.23K", "45.6M", "120B". The texts are kept until the cache is cleared.
    static const std::string& ShortNumber(std::int64_t number);
    static void ClearShortNumberCache();

    /// Cuts to two decimals below 10, to one below 100, and else to none.
    static float ReserveNumber(float num);

    /// Shows the frame's picture on the scene's object "Plane", if there is one.
    static Engine::FrameRoutine CaptureScreen();

    static void Describe(Engine::Type<UIUtility>& type);
};

} // namespace VEXA::UI
