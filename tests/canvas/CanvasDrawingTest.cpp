/*
 * Draws small scenes on a canvas and compares the resulting pixels with areas worked out by hand
 * or with a picture painted in software. The fixture makes a new canvas for each test, and the
 * tests place graphics on it in pixels from the lower left corner. Some tests also read the canvas
 * system's work counters or the draw call count, to show that a right picture was reached without
 * needless work.
 */
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/Resources.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/ClipMask.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/MeshEffect.h"
#include "engine/canvas/graphics/RawImage.h"
#include "engine/device/Screen.h"
#include "engine/graphics/Sprite.h"
#include "support/CanvasSupport.h"
#include "support/GraphicsTest.h"

#include <random>

namespace Test {
namespace {

using namespace Engine;
using namespace Colors;

class CanvasDrawingTest : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        canvas = &NewCanvas();
    }

    static Image& Box(const Component& parent, Rect area, Color color) {
        Image& image = Place<Image>(parent, area);
        image.SetColor(color);
        return image;
    }

    Canvas* canvas = nullptr;
};

// The screen is 64 by 48 and the reference size 32 by 12, so Width scales by 64 / 32 = 2, Height
// by 48 / 12 = 4, and Fit takes the smaller, 2. The camera is moved and turned to show that the
// root follows it.
TEST_F(CanvasDrawingTest, ARootFillsAnyCamerasViewAtTheScaleOfItsReferenceSize) {
    using enum Canvas::Scaling;
    Camera& camera = *canvas->GetCamera();
    camera.GetTransform().SetPosition({30, -7, 2});
    camera.GetTransform().SetEulerAngles({10, 40, 5});
    Box(*canvas, {2, 1, 5, 3}, Red);

    const std::tuple<Canvas::Scaling, bool, float> cases[] = {
        {None, true, 1}, {Fit, false, 2}, {Width, true, 2}, {Height, false, 4}};
    for (const auto& [scaling, orthographic, pixels] : cases) {
        camera.orthographic = orthographic;
        canvas->SetScaling(scaling, {32, 12});
        EXPECT_EQ(AreaOf(DrawFrame(), Red), (Rect{2 * pixels, pixels, 5 * pixels, 3 * pixels}));
        EXPECT_EQ(RectangleTransform::Of(canvas->GetSceneObject()).Size(), Screen::Size() / pixels);
    }
    // Once the last change is drawn, further frames must add nothing to the counters.
    const CanvasSystem::Counters work = CanvasSystem::Work();
    Frames();
    EXPECT_EQ(CanvasSystem::Work(), work);
}

TEST_F(CanvasDrawingTest, BatchingKeepsThePictureOfDrawingOneByOneThroughAnyChange) {
    const Color colors[] = {Red, Green, Blue, Yellow};
    // The fixed seed makes each run draw the same scenes, so a round that fails can be repeated.
    std::mt19937 random(7);
    const auto below = [&](std::size_t limit) { return random() % limit; };
    // Whole numbers that stay on the screen: x is at most 53 and the width at most 10, which ends
    // at 63 of 64, and likewise 37 + 10 = 47 of 48. The software picture can therefore be pasted
    // without rounding or clipping.
    const auto anyArea = [&] { return Rect{1.f * below(54), 1.f * below(38), 2.f + below(9), 2.f + below(9)}; };
    // Under a plain transform, which is told of nothing.
    auto& holder = SceneObject::Create("Holder", &canvas->GetTransform()).GetTransform();
    // Moves the holder's origin from the middle of the screen to its lower left corner, so that
    // bounds within the holder are pixel positions.
    holder.SetLocalPosition({-Screen::Size() / 2.0f, 0});
    for (int i = 0; i < 60; ++i) Place<RawImage>(holder, anyArea()).SetTexture(&Texture::Solid(colors[below(4)]));

    for (int round = 0; round < 40; ++round) {
        RawImage& changed = *holder.Children()[below(holder.Children().size())]->GetComponent<RawImage>();
        const Rect area = anyArea();
        if (round % 5 == 0) changed.Rectangle().SetOffsets(area.Min(), area.Max());
        // Eight of the forty rounds destroy an image, which leaves 52 in the end, so the index may
        // lie past the last child.
        if (round % 5 == 1) changed.Rectangle().SetSiblingIndex(static_cast<int>(below(60)));
        if (round % 5 == 2) changed.SetTexture(&Texture::Solid(colors[below(4)]));
        if (round % 5 == 3) changed.SetEnabled(!changed.IsEnabled());
        // Destroyed at once, because the expected picture is built from the remaining children
        // just below.
        if (round % 5 == 4) changed.GetSceneObject().DestroyNow();

        Bitmap expected(ScreenWidth, ScreenHeight, Pixel::Of(Black));
        // Painting the images one after another in hierarchy order gives the reference: a later
        // one covers an earlier one. Each texture is a single colour, so one texel tells the whole
        // patch.
        for (RawImage* image : holder.GetSceneObject().GetComponentsInChildren<RawImage>()) {
            const Rect at = image->Rectangle().BoundsIn(&holder);
            const Bitmap patch(ToInt(at.width), ToInt(at.height), image->MainTexture().Read().At(0, 0));
            if (image->IsEnabled()) expected.Paste(ToInt(at.x), ToInt(at.y), patch);
        }
        ASSERT_TRUE(DrawFrame() == expected) << "in round " << round;
        // At least 44 images are still enabled after the last round, so a count below 20 is only
        // possible if many share a draw call.
        EXPECT_LT(Graphics::DrawCallCount(), 20);
    }
}

// The red box has 400 pixels and the green one, drawn later, hides 100 of them. With its own
// sorting order the inner canvas rises above the green, yet it still vanishes with its disabled
// parent until it is moved out from under it.
TEST_F(CanvasDrawingTest, NestedCanvasesSortOnTheirOwnAndHideWithTheirParent) {
    Canvas& window = Place<Canvas>(*canvas, {0, 0, 64, 48});
    Canvas& split = Place<Canvas>(window, {0, 0, 64, 48});
    Box(split, {0, 0, 20, 20}, Red);
    Box(*canvas, {0, 0, 10, 10}, Green);
    EXPECT_EQ(CountPixels(DrawFrame(), Red), 300);

    split.SetOverridesSorting(true);
    split.SetSortingOrder(1);
    EXPECT_EQ(CountPixels(DrawFrame(), Red), 400);
    window.SetEnabled(false);
    EXPECT_EQ(CountPixels(DrawFrame(), Red), 0);
    split.GetTransform().SetParent(&canvas->GetTransform());
    EXPECT_EQ(CountPixels(DrawFrame(), Red), 400);
}

// The inner mask spans x 30 to 60 and y 5 to 25 on the canvas, the outer one 10 to 40 both ways,
// so they share x 30 to 40 and y 10 to 25.
TEST_F(CanvasDrawingTest, MasksIntersectAndGroupsMultiplyWithoutRebuildingMeshes) {
    ClipMask& outer = Place<ClipMask>(*canvas, {10, 10, 30, 30});
    ClipMask& inner = Place<ClipMask>(outer, {20, -5, 30, 20});
    Box(inner, {-50, -50, 200, 200}, White);
    EXPECT_EQ(AreaOf(DrawFrame(), White), (Rect{30, 10, 10, 15}));

    const std::size_t built = CanvasSystem::Work().meshesBuilt;
    outer.SetEnabled(false);
    // The mask shrinks about its centre at 45, 15, which puts it at x 40 to 50 and y 10 to 20.
    // With the outer mask disabled nothing else cuts it.
    inner.Rectangle().SetSize({10, 10});
    outer.GetSceneObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    inner.GetSceneObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    // Two groups at half alpha leave 0.5 * 0.5 = 0.25 of the white over black.
    EXPECT_EQ(AreaOf(DrawFrame(), {0.25f, 0.25f, 0.25f}), (Rect{40, 10, 10, 10}));
    EXPECT_EQ(CanvasSystem::Work().meshesBuilt, built);
}

TEST_F(CanvasDrawingTest, ASlicedImageKeepsItsBorderAndAFilledOneShowsItsFraction) {
    Bitmap frame(6, 6, Pixel::Of(Red));
    frame.Paste(2, 2, Bitmap(2, 2, Pixel::Of(Green)));
    Texture& texture = Create<Texture>(frame);
    // Point filtering keeps red from bleeding into the stretched green middle, which would spoil
    // the exact area.
    texture.filter = TextureFilter::Point;
    Image& image = Place<Image>(*canvas, {4, 4, 40, 20});
    image.SetSprite(&Create<Sprite>(texture, Rect{0, 0, 6, 6}, Vector2(0.5f), 100.0f, Vector4(2)));
    image.SetMode(Image::Mode::Sliced);
    // The border of 2 stays unstretched on each side, so the green middle takes 40 - 4 by 20 - 4
    // pixels from 6, 6.
    EXPECT_EQ(AreaOf(DrawFrame(), Green), (Rect{6, 6, 36, 16}));

    using enum Image::FillDirection;
    image.SetMode(Image::Mode::Filled);
    image.SetSprite(nullptr);
    // A quarter of 40 by 20 is 10 columns or 5 rows, and a clockwise quarter starts at the top and
    // covers the upper right. A fraction above 1 shows the whole image; a negative one or NaN
    // shows nothing.
    const std::tuple<Image::FillDirection, float, Rect> cases[] = {{Rightwards, 0.25f, {4, 4, 10, 20}},
                                                                   {Leftwards, 0.25f, {34, 4, 10, 20}},
                                                                   {Upwards, 0.25f, {4, 4, 40, 5}},
                                                                   {Downwards, 0.25f, {4, 19, 40, 5}},
                                                                   {Clockwise, 0.25f, {24, 14, 20, 10}},
                                                                   {Anticlockwise, 0.5f, {4, 4, 20, 20}},
                                                                   {Clockwise, 7, {4, 4, 40, 20}},
                                                                   {Clockwise, NAN, {}},
                                                                   {Rightwards, -1, {}}};
    for (const auto& [direction, fill, shown] : cases) {
        image.SetFillDirection(direction);
        image.SetFill(fill);
        const Bitmap picture = DrawFrame();
        EXPECT_EQ(AreaOf(picture, White), shown);
        // The count must fill the rectangle, so a shape with gaps cannot pass on its extent alone.
        EXPECT_EQ(CountPixels(picture, White), shown.width * shown.height);
    }
}

// The green stripe would lie from 11.5 to 12.5 and blend over two columns. Moving the image to
// whole pixels leaves it in column 12 and row 11 alone.
TEST_F(CanvasDrawingTest, AnImageBetweenPixelsStaysSharp) {
    Texture& texture = Create<Texture>(Stripes({Red, Green, Blue}));
    Image& image = Place<Image>(*canvas, {10.5f, 10.5f, 3, 1});
    image.SetSprite(&Create<Sprite>(texture, Rect{0, 0, 3, 1}));
    EXPECT_EQ(AreaOf(DrawFrame(), Green), (Rect{12, 11, 1, 1}));
}

// The 8 by 4 badge doubles to 16 by 8 and a quarter turn makes that 8 by 16. Its centre moves from
// 32, 24 to 42, 24, hence the corner at 38, 16. Red at half alpha over black gives 0.5.
TEST_F(CanvasDrawingTest, ATemplatesTweensMoveScaleTurnColourAndFadeItsGraphic) {
    Author("Resources/Badge.json", R"({"components": [
        {"$type": "Engine.RectangleTransform", "sizeDelta": [8, 4]},
        {"$type": "Engine.Image", "$id": "image"},
        {"$type": "Engine.CanvasGroup", "$id": "group"},
        {"$type": "Engine.AuthoredTween", "playOnEnable": true, "property": "anchoredPosition", "to": [10, 0]},
        {"$type": "Engine.AuthoredTween", "playOnEnable": true, "property": "localScale", "to": 2},
        {"$type": "Engine.AuthoredTween", "playOnEnable": true, "property": "localEulerAngles.z", "to": 90},
        {"$type": "Engine.AuthoredTween", "playOnEnable": true, "target": "#image", "property": "color", "to": "#f00"},
        {"$type": "Engine.AuthoredTween", "playOnEnable": true, "target": "#group", "property": "alpha", "to": 0.5}]})");
    Start();
    Resources::Load<ObjectTemplate>("Badge")->Instantiate(&NewCanvas().GetTransform());
    // The tweens name no duration, so the 1.25 seconds have to outlast the default one.
    Frames(5, std::chrono::milliseconds(250));
    EXPECT_EQ(AreaOf(DrawFrame(), {0.5f, 0, 0}), (Rect{38, 16, 8, 16}));
}

TEST_F(CanvasDrawingTest, AnEffectRewritesTheMeshAndOneThatFailsCostsOnlyItsGraphic) {
    struct Shift final : MeshEffect {
        void ModifyMesh(MeshBuilder& mesh) override {
            for (Vertex& vertex : mesh.Vertices()) vertex.position.x += 5;
        }
    };
    struct Break final : MeshEffect {
        // A box has the vertices 0 to 3, so this triangle names one that does not exist.
        void ModifyMesh(MeshBuilder& mesh) override { mesh.AddTriangle(0, 1, 4); }
    };
    Box(*canvas, {0, 0, 4, 4}, Green).GetSceneObject().AddComponent<Break>();
    auto& shift = Box(*canvas, {0, 0, 4, 4}, Red).GetSceneObject().AddComponent<Shift>();
    const Bitmap picture = DrawFrame();
    EXPECT_EQ(AreaOf(picture, Red), (Rect{5, 0, 4, 4}));
    EXPECT_EQ(CountPixels(picture, Green), 0);

    // Disabling the effect has to rebuild the mesh, or the box would stay 5 pixels to the right.
    shift.SetEnabled(false);
    EXPECT_EQ(AreaOf(DrawFrame(), Red), (Rect{0, 0, 4, 4}));
    // Two frames have been drawn by now, but the broken mesh is reported only once.
    EXPECT_EQ(log.TakeErrors("names vertex 4"), 1);
}

} // namespace
} // namespace Test
