/*
 * Compares and measures colours in captured pictures, and prints pixels and rectangles readably
 * when an expectation fails. The matcher, the count and the area share one test of nearness, so a
 * tolerance means the same in each.
 */
#include "support/Pixels.h"

#include "engine/base/Error.h"
#include "engine/graphics/drawing/Graphics.h"
#include "engine/graphics/values/Bounds.h"

using namespace Engine;

// Lies in the namespace of its argument, where GoogleTest finds it by argument-dependent lookup.
void Engine::PrintTo(const Pixel& pixel, std::ostream* out) {
    *out << fmt::format("({}, {}, {}, {})", pixel.r, pixel.g, pixel.b, pixel.a);
}

void Engine::PrintTo(const Rect& rect, std::ostream* out) {
    *out << fmt::format("({}, {}, {} x {})", rect.x, rect.y, rect.width, rect.height);
}

namespace Test {
namespace {

bool IsNear(Pixel a, Pixel b, int tolerance) {
    // The worst channel decides, not the sum: (10, 0, 0) and (18, 8, 8) are near at a tolerance of
    // 8.
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) <= tolerance;
}

MATCHER_P2(IsNearPixel, expected, tolerance,
           fmt::format("is {}within {} of {}", negation ? "not " : "", tolerance, testing::PrintToString(expected))) {
    return IsNear(arg, expected, tolerance);
}

} // namespace

testing::Matcher<Pixel> IsColor(Color color, int tolerance) {
    return IsNearPixel(Pixel::Of(color), tolerance);
}

Pixel PixelAt(int x, int y) {
    // Captures the whole screen anew for each pixel.
    const Bitmap screen = Graphics::CaptureScreen();
    if (x < 0 || y < 0 || x >= screen.Width() || y >= screen.Height()) throw Error("({}, {}) is off the screen", x, y);
    return screen.At(x, y);
}

int CountPixels(const Bitmap& picture, Color color, int tolerance) {
    const Pixel wanted = Pixel::Of(color);
    return static_cast<int>(
        std::ranges::count_if(picture.Pixels(), [&](Pixel pixel) { return IsNear(pixel, wanted, tolerance); }));
}

Rect AreaOf(const Bitmap& picture, Color color, int tolerance) {
    const Pixel wanted = Pixel::Of(color);
    std::optional<Bounds> area;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            if (!IsNear(picture.At(x, y), wanted, tolerance)) continue;
            // Starts at the first match, as bounds that began at zero would always take in the
            // corner.
            if (area) area->Include({x, y, 0});
            else area = Bounds{{x, y, 0}, {x, y, 0}};
        }
    }
    // The bounds hold pixel indices, both inclusive: a lone match at (3, 4) gives a rectangle at
    // (3, 4) of size 1 x 1.
    return area ? Rect::Between(area->min, area->max + 1.0f) : Rect();
}

Bitmap Stripes(std::initializer_list<Color> fromLeftToRight) {
    Bitmap picture(static_cast<int>(fromLeftToRight.size()), 1);
    std::ranges::transform(fromLeftToRight, picture.Pixels().begin(), Pixel::Of);
    return picture;
}

} // namespace Test
