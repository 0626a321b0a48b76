/*
 * Registers the button as a `Control` and exposes its click event by name.
 */
#include "engine/canvas/controls/Button.h"

#include "engine/base/types/Type.h"

namespace Engine {

ENGINE_REGISTER(Button);

void Button::Describe(Type<Button>& type) {
    type.Base<Control>().Property("onClick", &Button::onClick);
}

} // namespace Engine
