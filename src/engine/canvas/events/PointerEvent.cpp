/*
 * Registers the pointer actions and the event's fields with the type system under their names.
 */
#include "engine/canvas/events/PointerEvent.h"

#include "engine/base/types/Type.h"
#include "engine/graphics/Camera.h"

namespace Engine {

// The enumerators are listed by hand, so a new `PointerAction` has to be added here as well.
ENGINE_REGISTER_ENUM(PointerAction, Down, Up, Click, PrepareDrag, BeginDrag, Drag, EndDrag, Wheel, Submit);
ENGINE_REGISTER(PointerEvent);

void PointerEvent::Describe(Type<PointerEvent>& type) {
    // An event made without arguments has the header's defaults: the mouse and its primary button.
    type.Constructor<>("()")
        .Field("pointer", &PointerEvent::pointer)
        .Field("button", &PointerEvent::button)
        .Field("position", &PointerEvent::position)
        .Field("pressPosition", &PointerEvent::pressPosition)
        .Field("delta", &PointerEvent::delta)
        .Field("wheel", &PointerEvent::wheel)
        .Field("hit", &PointerEvent::hit)
        .Field("camera", &PointerEvent::camera)
        .Field("isForwarded", &PointerEvent::isForwarded);
}

} // namespace Engine
