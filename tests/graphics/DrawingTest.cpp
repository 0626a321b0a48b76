#include "support/GraphicsTest.h"

namespace Test {
namespace {

using namespace Engine;
using namespace Colors;

using Drawing = GraphicsTest;

TEST_F(Drawing, ASpriteCoversItsPixelsAndBlendsWithWhatIsBehind) {
    AddCamera(Blue);
    AddBox({8, 4, 16, 10}, Red);
    AddBox({40, 30, 8, 8}, {1, 0, 0, 0.5f});

    const Bitmap picture = DrawFrame();
    EXPECT_EQ(AreaOf(picture, Red), (Rect{8, 4, 16, 10}));
    EXPECT_EQ(AreaOf(picture, {0.5f, 0, 0.5f}), (Rect{40, 30, 8, 8}));
    EXPECT_EQ(CountPixels(picture, Blue), ScreenWidth * ScreenHeight - 160 - 64);
}

} // namespace
} // namespace Test
