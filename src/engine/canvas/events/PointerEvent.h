#pragma once

#include "engine/base/Handle.h"
#include "engine/device/Input.h"

namespace Engine {

class Camera;
class SceneObject;

/// Each goes to one object: the nearest that listens to it, from the graphic under the pointer upwards.
enum class PointerAction {
    Down,
    Up,          ///< to the object that got `Down`; early, when another object begins to be dragged
    Click,       ///< after `Up`, when press and release were over the same listener and no drag came between
    PrepareDrag, ///< at the press; this and the next three go to the nearest listener to `Drag`
    BeginDrag,
    Drag,
    EndDrag,
    Wheel,
    Submit, ///< the enter key, to the listener that was pressed last if it shows that it is selected
};

/// The state of one pointer at an action. Positions are screen pixels from the lower left.
struct PointerEvent {
    int pointer = PointerInput::Mouse;
    PointerButton button = PointerButton::Primary;
    Vector2 position{};
    Vector2 pressPosition{};

    /// The movement since the previous `Drag`, or since the press.
    Vector2 delta{};
    Vector2 wheel{};

    /// The object of the topmost graphic under the pointer.
    Handle<SceneObject> hit;

    /// The camera through which the pressed graphic is seen.
    Handle<Camera> camera;

    /// For a listener that hands the event on to other objects.
    bool isForwarded = false;

    static void Describe(Type<PointerEvent>& type);
};

/// A component that takes pointer actions, for as long as it is enabled.
class PointerListener {
public:
    virtual bool ListensTo(PointerAction action) const = 0;
    virtual void OnPointer(PointerAction action, const PointerEvent& event) = 0;

    /// Whether the listener shows that it is the keyboard's selection. Only such a one stays selected after a press
    /// of the pointer, so that the enter key never acts on what does not look selected.
    virtual bool ShowsSelection() const { return false; }

protected:
    ~PointerListener() = default;
};

/// A component that can keep a pointer from hitting the graphics on and below its object.
class RaycastFilter {
public:
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, Camera* camera) const = 0;

protected:
    ~RaycastFilter() = default;
};

} // namespace Engine
