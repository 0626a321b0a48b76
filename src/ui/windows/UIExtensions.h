#pragma once

#include "engine/canvas/events/PointerEvent.h"
#include "engine/scene/Component.h"

namespace Engine {
class Graphic;
class Material;
class RectangleTransform;
class TextGraphic;
class Toggle;
class ToggleGroup;
} // namespace Engine

namespace VEXA::UI {

/// What scripts and widgets do to the objects of a window. An object that is none is passed over.
class UIExtensions {
public:
    using SceneObject = Engine::SceneObject;
    using PointerCallback = Engine::Callable<void(const Engine::PointerEvent&)>;

    /// Switches the object's canvas, which leaves the object active; or, without one, the object itself.
    static void ToggleRendering(SceneObject* go, bool on);

    /// Active, not at a negative local z, and in a canvas, even a disabled one.
    static bool IsRendering(const SceneObject* go);
    static void SetGraphicRaycastTarget(const SceneObject* target, bool value);
    static void ClickButton(SceneObject* button);

    /// The localised text, with `param` as its format arguments if there are any. A missing text changes nothing.
    static void SetString(Engine::TextGraphic& label, std::uint32_t hashKey, const Engine::ValueList& param = {});

    /// In the world's x and y. Rectangles that only touch do not overlap.
    static bool RectOverlaps(const Engine::RectangleTransform& rectTrans1,
                             const Engine::RectangleTransform& rectTrans2);

    static std::vector<Engine::Toggle*> GetActiveToggles(const Engine::ToggleGroup& group);
    static Engine::Toggle* FirstActiveToggle(const Engine::ToggleGroup& group);

    /// A material that only this graphic is drawn with, copied from its present one the first time.
    static Engine::Material& GetInstanceMaterial(Engine::Graphic& graphic);

    // Each adds the component that it needs, replaces what was bound before, and makes the graphic a raycast target.

    /// A click plays the "Click" of the object's `AudioObject` and its tween "touch", and calls back after that.
    static void BindButtonEvent(SceneObject* target, Engine::Action callback);

    /// `handler` is a class derived from `EventHandler`.
    static void BindEventHandler(const Engine::TypeInfo& handler, SceneObject* target, PointerCallback callback);
    template <class Handler>
    static void BindEventHandler(SceneObject* target, PointerCallback callback) {
        BindEventHandler(Engine::TypeOf<Handler>(), target, std::move(callback));
    }

    static void Describe(Engine::Type<UIExtensions>& type);
};

} // namespace VEXA::UI
