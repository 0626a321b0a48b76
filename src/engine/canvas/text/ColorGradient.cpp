/*
 * Registers the gradient asset and describes its two colours as named fields.
 */
#include "engine/canvas/text/ColorGradient.h"

#include "engine/base/types/Type.h"

namespace Engine {

ENGINE_REGISTER(ColorGradient);

void ColorGradient::Describe(Type<ColorGradient>& type) {
    type.Base<Asset>().Field("top", &ColorGradient::top).Field("bottom", &ColorGradient::bottom);
}

} // namespace Engine
