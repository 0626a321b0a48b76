#pragma once

#include "engine/assets/Asset.h"
#include "engine/base/Math.h"

namespace Engine {

/// The colours that the top and the bottom of each character take within a gradient tag.
class ColorGradient final : public Asset {
public:
    static void Describe(Type<ColorGradient>& type);

    Color top = Color::White();
    Color bottom = Color::White();
};

} // namespace Engine
