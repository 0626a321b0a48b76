#pragma once

#include "engine/graphics/values/Bitmap.h"

#include <gmock/gmock.h>

namespace Engine {
void PrintTo(const Pixel& pixel, std::ostream* out);
void PrintTo(const Rect& rect, std::ostream* out);
} // namespace Engine

namespace Test {

namespace Colors {
inline constexpr Engine::Color Black{0, 0, 0}, White{1, 1, 1}, Red{1, 0, 0}, Green{0, 1, 0}, Blue{0, 0, 1},
    Yellow{1, 1, 0}, Magenta{1, 0, 1};
}

/// Of 255. The pipeline's colour target keeps only five or six bits of each channel's mantissa.
inline constexpr int UsualTolerance = 8;

/// `EXPECT_THAT(PixelAt(3, 4), IsColor(Colors::Red))`. Alpha is not compared.
testing::Matcher<Engine::Pixel> IsColor(Engine::Color color, int tolerance = UsualTolerance);

/// In the frame that was drawn last, from the lower left. For many pixels use `Graphics::CaptureScreen`.
Engine::Pixel PixelAt(int x, int y);

int CountPixels(const Engine::Bitmap& picture, Engine::Color color, int tolerance = UsualTolerance);

/// The smallest rectangle around the pixels of that colour; all zero when there are none.
Engine::Rect AreaOf(const Engine::Bitmap& picture, Engine::Color color, int tolerance = UsualTolerance);

/// A picture one pixel high, to `EncodePng` for content or to make a texture of.
Engine::Bitmap Stripes(std::initializer_list<Engine::Color> fromLeftToRight);

} // namespace Test
