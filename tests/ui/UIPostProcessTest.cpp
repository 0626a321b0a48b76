/*
 * Checks a component that copies what is on the screen, runs a stack of effects over the copy and
 * shows the result in the image it sits on. The fixture sets up a scene camera, a canvas camera
 * and three sorted layers. The tint adds blue, so a pixel's colour tells what was copied: red
 * becomes magenta, black blue, yellow white, and green would become cyan. Tests add the process
 * through Add, then check pixels, texture sizes and the number of camera hooks in the pipeline.
 */
#include "ui/graphics/UIPostProcess.h"

#include "core/util/Layers.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/RawImage.h"
#include "render/pipeline/CustomRenderPipeline.h"
#include "render/post/PostProcessStack.h"
#include "render/post/Tint.h"
#include "support/GraphicsTest.h"
#include "support/common/Allocations.h"
#include "support/common/Canvases.h"
#include "ui/windows/UICanvasLayerSplitter.h"

namespace Test {
namespace {

using namespace Engine;
using namespace VEXA::PostProcess;
using namespace VEXA::Render;
using namespace Colors;
using VEXA::UI::UIPostProcess;

/// A red scene, and over it three layers of canvas. The middle one has, in the upper right quarter of the screen, an
/// image that is to show the whole screen with blue added.
class UIPostProcessing : public GraphicsTest {
protected:
    static constexpr Rect Quarter{32, 24, 32, 24};

    void SetUp() override {
        GraphicsTest::SetUp();
        scene = AddCamera(Red);
        scene->cullingMask = 1;
        Canvas& root = NewCanvas();
        root.GetSceneObject().SetLayer(UiLayer);
        Camera& camera = *root.GetCamera();
        camera.order = 1;
        camera.cullingMask = 1 << UiLayer;
        // Only the depth is cleared, so the scene's red stays under the canvas. The checks for red
        // where the image is hidden need this.
        camera.clearMode = ClearMode::DepthOnly;
        CustomRenderParameter& parameter = *camera.GetSceneObject().AddComponent<CustomCamera>().parameter;
        parameter.mode = CameraMode::Canvas;
        parameter.SetSortingLayerRange(SortingLayer(Layers::SortingLayer::CanvasLayer_0).OrderValue(),
                                       SortingLayer(Layers::SortingLayer::CanvasLayer_2).OrderValue());

        Place<Image>(AddLayer(root, Layers::SortingLayer::CanvasLayer_0), {0, 0, 16, 16}).SetColor(Black);
        image = Place<RawImage>(AddLayer(root, Layers::SortingLayer::CanvasLayer_1), Quarter);
        Place<Image>(AddLayer(root, Layers::SortingLayer::CanvasLayer_2), {16, 0, 16, 16}).SetColor(Green);
        Frames();

        Tint& tint = Create<Tint>();
        tint.material = MakeMaterial("VEXA/PostProcess/Tint");
        tint.addColor = Blue;
        tint.enabled = true;
        stack = image->GetSceneObject().AddComponent<PostProcessStack>();
        stack->processes = {tint};
    }

    static Canvas& AddLayer(const Canvas& root, SortingLayer layer) {
        Canvas& canvas = Place<Canvas>(root, {0, 0, ScreenWidth, ScreenHeight});
        canvas.GetSceneObject().SetLayer(UiLayer);
        canvas.SetOverridesSorting(true);
        canvas.SetSortingLayer(layer);
        return canvas;
    }

    // The stack and the fields are set in the callback, before the component starts: tests read
    // the texture's size straight after this call, with no frame between.
    UIPostProcess& Add(const std::function<void(UIPostProcess&)>& prepare) {
        return image->GetSceneObject().AddComponent<UIPostProcess>([&](UIPostProcess& process) {
            process.m_stack = stack;
            prepare(process);
        });
    }

    // The whole list is counted, so a test that expects 0 holds only while nothing but the process
    // registers a camera event.
    static std::size_t Hooks() { return CustomRenderPipeline::Instance()->CameraEvents.size(); }

    static constexpr int UiLayer = static_cast<int>(Layers::ObjectLayer::UI);
    Handle<Camera> scene;
    Handle<RawImage> image;
    Handle<PostProcessStack> stack;
};

TEST_F(UIPostProcessing, ShowsWhatWasDrawnBeforeItsStageAndDrawingGoesOn) {
    UIPostProcess& process = Add([](UIPostProcess& added) { added.m_downsampleLevel = 1; });
    EXPECT_EQ(image->GetTexture()->Size(), Vector2(32, 24));
    EXPECT_TRUE(image->GetCanvas()->GetComponent<VEXA::UI::UICanvasLayerSplitter>());
    Bitmap picture = DrawFrame();
    // All 768 pixels are magenta, so at the default stage the black square of the layer below is
    // not yet in the copy.
    EXPECT_EQ(CountPixels(picture, Magenta), 32 * 24);
    EXPECT_EQ(CountPixels(picture, Green), 16 * 16);

    // The new stage counts from the next frame, without a call of Apply. The black square of 16 is
    // halved with the copy and gives 8 by 8 blue pixels in the image's lower left corner. White
    // stays white when blue is added.
    process.m_hookEvent = CameraEventType::BeforeCanvas;
    scene->backgroundColor = White;
    picture = DrawFrame();
    EXPECT_EQ(AreaOf(picture, Blue), (Rect{32, 24, 8, 8})) << "the layer below is in the copy";
    EXPECT_EQ(CountPixels(picture, Green), 16 * 16);
    EXPECT_EQ(CountPixels(image->GetTexture()->Read(), White), 32 * 24 - 8 * 8) << "its own and those above are not";
    EXPECT_EQ(AllocationsOf([&] { Frames(); }), 0u);
}

TEST_F(UIPostProcessing, ASingleCaptureStaysUntilItIsAppliedAgain) {
    UIPostProcess& process = Add([](UIPostProcess& added) { added.m_onlyOnce = true; });
    const Texture* target = image->GetTexture();
    Frames();
    EXPECT_EQ(Hooks(), 0u);
    scene->backgroundColor = Black;
    EXPECT_EQ(AreaOf(DrawFrame(), Magenta), Quarter);

    process.Apply();
    process.Apply();
    // Two calls in a row leave one hook. The next capture then shows the black scene as blue, in
    // the same texture.
    EXPECT_EQ(Hooks(), 1u);
    EXPECT_EQ(AreaOf(DrawFrame(), Blue), Quarter);
    EXPECT_EQ(image->GetTexture(), target);
}

TEST_F(UIPostProcessing, ProcessesAGivenTextureUnlessNoPixelIsLeftOfIt) {
    UIPostProcess& process = Add([](UIPostProcess& added) {
        added.m_sourceTexture = Create<Texture>(Bitmap(8, 4, Pixel::Of(Yellow)));
        // 8 by 4 shifted right by 3 is 1 by 0, so no texture is made. Shifted by 2 it is 2 by 1,
        // and yellow with blue added gives the two white pixels.
        added.m_downsampleLevel = 3;
    });
    EXPECT_EQ(Hooks(), 0u);
    EXPECT_EQ(image->GetTexture(), nullptr);

    process.m_downsampleLevel = 2;
    process.Apply();
    Frames();
    EXPECT_EQ(image->GetTexture()->Read(), Stripes({White, White}));
}

TEST_F(UIPostProcessing, ALevelOutsideZeroToSixteenIsHeldToThatRange) {
    UIPostProcess& process = Add([](UIPostProcess& added) { added.m_downsampleLevel = -1; });
    ASSERT_TRUE(image->GetTexture());
    EXPECT_EQ(image->GetTexture()->Size(), Vector2(64, 48));
    EXPECT_EQ(AreaOf(DrawFrame(), Magenta), Quarter);

    // An unchecked shift by 33 is undefined, and on most machines halves the size just once.
    process.m_downsampleLevel = 33;
    // 33 is held to 16, which leaves nothing of 64 by 48. The process then keeps its former
    // texture and its hook.
    process.Apply();
    EXPECT_EQ(image->GetTexture()->Size(), Vector2(64, 48)) << "no pixel is left at the highest level";
    EXPECT_EQ(Hooks(), 1u);
}

TEST_F(UIPostProcessing, DisablingHidesTheImageAndLosingAnyPartIsHarmless) {
    UIPostProcess& process = Add([](UIPostProcess& added) { added.m_downsampleLevel = 1; });
    const Texture* target = image->GetTexture();
    process.SetEnabled(false);
    EXPECT_EQ(Hooks(), 0u);
    EXPECT_EQ(&RenderTarget::Borrow({32, 24}), target) << "it is back in the pool";
    EXPECT_THAT(DrawFrame().At(40, 30), IsColor(Red));
    process.SetEnabled(true);
    EXPECT_EQ(AreaOf(DrawFrame(), Magenta), Quarter);

    // The process outlives its stack and its image here, and a frame must still be drawn without
    // them.
    stack->DestroyNow();
    image->DestroyNow();
    EXPECT_THAT(DrawFrame().At(40, 30), IsColor(Red));
    process.DestroyNow();
    EXPECT_EQ(Hooks(), 0u);
}

} // namespace
} // namespace Test
