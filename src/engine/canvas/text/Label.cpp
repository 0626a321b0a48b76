/*
 * Registers the label type, which describes nothing beyond its base.
 */
#include "engine/canvas/text/Label.h"

#include "engine/base/types/Type.h"

namespace Engine {

ENGINE_REGISTER(Label);

void Label::Describe(Type<Label>& type) {
    type.Base<TextGraphic>();
}

} // namespace Engine
