/*
 * Runs the post-processing effects over small pictures with hard edges and checks the resulting
 * pixels, and tests the screenshots that can borrow a stack. The fixture puts a stack on a camera,
 * Add appends an enabled effect with its material, and the picture is then made either by drawing
 * a frame or by Process, which runs the stack by itself on a given texture. Expected colours
 * follow from the arithmetic of the effects, so scene colours and parameters belong together.
 */
#include "core/util/RuntimeUtilitly.h"
#include "engine/assets/Resources.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/script/LuaEnvironment.h"
#include "render/pipeline/CustomRenderPipeline.h"
#include "render/pipeline/Extensions.h"
#include "render/post/Bloom.h"
#include "render/post/DirectionalBlur.h"
#include "render/post/FXAA.h"
#include "render/post/Grayscale.h"
#include "render/post/Pixelize.h"
#include "render/post/PostProcessStack.h"
#include "render/post/RadialBlur.h"
#include "render/post/Tint.h"
#include "support/GraphicsTest.h"
#include "support/common/Allocations.h"
#include "support/common/Canvases.h"

namespace Test {
namespace {

using namespace Engine;
using namespace VEXA::PostProcess;
using namespace Colors;
using VEXA::Render::CustomRenderPipeline;
using VEXA::Utility::RuntimeUtilitly;

constexpr Rect LeftHalf{0, 0, 32, 48};
constexpr Rect Spot{28, 20, 8, 8};
// Grey keeps 0.3 of pure red; the mixtures further down are worked out from this.
constexpr Color GrayOfRed{0.3f, 0.3f, 0.3f};

class PostProcessing : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        stack = AddCamera().GetSceneObject().AddComponent<PostProcessStack>();
    }

    /// Switched on, at the end of the stack.
    template <class Effect>
    Effect& Add() {
        Effect& effect = Create<Effect>();
        // Bloom has no shader of its own name and draws with that of Blur. For the other effects
        // the tag is also the name of the shader.
        const std::string shader = std::same_as<Effect, Bloom> ? "Blur" : effect.Tag();
        effect.material = MakeMaterial("VEXA/PostProcess/" + shader);
        effect.enabled = true;
        stack->processes.emplace_back(effect);
        return effect;
    }

    /// Runs the stack outside a frame, into a target that was magenta before.
    Bitmap Process(const Texture& source) {
        RenderTarget& result = RenderTarget::Borrow({source.Width(), source.Height()});
        CommandBuffer buffer;
        // The magenta must go into the buffer before the stack does. A pixel that the stack leaves
        // unwritten then stands out.
        buffer.Copy(Texture::Solid(Magenta), result);
        stack->Render(buffer, source, result, source.Width(), source.Height());
        VEXA::Render::Extensions::ExecuteImmediate(buffer);
        return result.Read();
    }

    /// Of the pixels that are neither black nor white.
    static int CountShades(const Bitmap& picture) {
        // The scenes counted this way hold pure black and white, so what is left over has been
        // softened by an effect.
        return ScreenWidth * ScreenHeight - CountPixels(picture, Black) - CountPixels(picture, White);
    }

    Handle<PostProcessStack> stack;
};

TEST_F(PostProcessing, TintMultipliesAndThenAdds) {
    AddBox(LeftHalf, Yellow);
    Tint& tint = Add<Tint>();
    // Yellow times the tint is (0.5, 0, 0), and the added colour makes it (0.5, 0.25, 1). On black
    // the added colour remains alone.
    tint.tintColor = {0.5f, 0, 1};
    tint.addColor = {0, 0.25f, 1, 0};
    const Bitmap picture = DrawFrame();
    EXPECT_EQ(AreaOf(picture, {0.5f, 0.25f, 1}), LeftHalf);
    EXPECT_THAT(picture.At(40, 5), IsColor({0, 0.25f, 1}));
}

TEST_F(PostProcessing, GrayscaleDrainsByItsShareAndByAlpha) {
    Grayscale& gray = Add<Grayscale>();
    const Texture& source = Create<Texture>(Stripes({Red, {1, 0, 0, 0}}));
    EXPECT_EQ(CountPixels(Process(source), GrayOfRed), 2);

    // Halfway between red and its grey is (1 + 0.3) / 2 = 0.65 for red and 0.15 for the others.
    // The second pixel has alpha 0 and, by alpha, stays as it is.
    gray.grayLerp = 0.5f;
    gray.grayByAlpha = true;
    const Bitmap picture = Process(source);
    EXPECT_THAT(picture.At(0, 0), IsColor({0.65f, 0.15f, 0.15f}));
    EXPECT_THAT(picture.At(1, 0), IsColor(Red));
}

TEST_F(PostProcessing, PixelizeGivesEachSquareTheColourOfItsMiddle) {
    // Of the 8 pixel squares, those with middles at x = 12 and 20 and y = 20 fall inside this box.
    // Both turn wholly green, which gives the area from 8, 16 with 16 by 8 pixels.
    AddBox({10, 18, 12, 4}, Green);
    Add<Pixelize>().pixelSize = 8;
    const Bitmap picture = DrawFrame();
    EXPECT_EQ(AreaOf(picture, Green), (Rect{8, 16, 16, 8}));
    EXPECT_EQ(CountPixels(picture, Green), 16 * 8);
}

TEST_F(PostProcessing, AntiAliasingSoftensASlantedEdgeAndNoUprightOne) {
    // So large that just its right edge, at x = 32, crosses the picture, even after the turn
    // below.
    Transform& box = AddBox({-40, -40, 72, 128}, White).GetTransform();
    FXAA& smoothing = Add<FXAA>();
    EXPECT_EQ(CountShades(DrawFrame()), 0);

    box.SetLocalEulerAngles({0, 0, 15});
    // The edge crosses all the rows, so the bounds ask for a soft pixel in at least half of them
    // but for no more than three per row on average.
    EXPECT_THAT(CountShades(DrawFrame()), testing::AllOf(testing::Gt(ScreenHeight / 2), testing::Lt(ScreenHeight * 3)));
    smoothing.debug = true;
    EXPECT_GE(CountPixels(DrawFrame(), Red), ScreenHeight);
    // The slanted edge has no shades without the effect, which proves that the ones above came
    // from it.
    smoothing.enabled = false;
    EXPECT_EQ(CountShades(DrawFrame()), 0);
}

TEST_F(PostProcessing, BlurWidensWithItsLevelsAndCanSpareTheMiddle) {
    AddBox(LeftHalf, White);
    Blur& blur = Add<Blur>();
    int narrower = 0;
    for (const int levels : {1, 2, 3}) {
        blur.iteration = levels;
        const Bitmap picture = DrawFrame();
        // Compares with the count from the round before and stores the new one in the same step;
        // the first round is compared with 0.
        EXPECT_GT(CountShades(picture), std::exchange(narrower, CountShades(picture))) << levels;
        // The pixels on either side of the edge must add up to about full white, or the blur would
        // have shifted the picture.
        EXPECT_NEAR(picture.At(31, 24).r + picture.At(32, 24).r, 255, 24) << "the edge has moved at " << levels;
    }

    blur.quadSample = false;
    EXPECT_LT(CountShades(DrawFrame()), narrower);

    // The middle of the picture is spared and keeps its black pixel beside the edge, while at the
    // bottom the same column is blurred.
    blur.blurThreashold = 0.3f;
    blur.rt16bit = true;
    const Bitmap picture = DrawFrame();
    EXPECT_THAT(picture.At(32, 24), IsColor(Black));
    EXPECT_GT(picture.At(32, 0).r, 80);
}

TEST_F(PostProcessing, BlurStopsHalvingAtTwoPixelsAndCanAddUpItsLevels) {
    // An even surface looks the same after blurring, so the sum shows how many levels were added.
    AddBox({0, 0, 64, 48}, {0.125f, 0, 0});
    Blur& blur = Add<Blur>();
    blur.iteration = 1000;
    blur.addtiveUpSample = true;
    // 24, 12, 6 and 3 pixels high.
    EXPECT_THAT(DrawFrame().At(30, 20), IsColor({4 * 0.125f, 0, 0}));
}

TEST_F(PostProcessing, BloomSpreadsOnlyLightBeyondTheThreshold) {
    // Six times full red is light beyond the threshold, while the green box at 1 must not glow at
    // all.
    AddBox(Spot, {6, 0, 0});
    AddBox({0, 0, 8, 8}, Green);
    Bloom& bloom = Add<Bloom>();
    bloom.iteration = 2;
    Bitmap picture = DrawFrame();
    // The third pixel past the right edge of the spot, which ends at x = 36.
    const int glow = picture.At(38, 24).r;
    EXPECT_GT(glow, 40);
    EXPECT_THAT(picture.At(8, 4), IsColor(Black));
    EXPECT_THAT(picture.At(4, 4), IsColor(Green));

    bloom.intensity = 0.5f;
    EXPECT_NEAR(DrawFrame().At(38, 24).r, glow / 2, UsualTolerance);
    // Shows the glow alone: the green box vanishes and the spot stays red.
    bloom.debug = true;
    picture = DrawFrame();
    EXPECT_THAT(picture.At(4, 4), IsColor(Black));
    EXPECT_THAT(picture.At(32, 24), IsColor(Red));
}

TEST_F(PostProcessing, BloomSwitchesItselfOffWithoutFloatTargets) {
    // Light above 1 can't be kept without this format. The spot must then come out as plain red
    // and the effect switch itself off during the frame.
    Graphics::OverrideCapabilities({.packedFloatTargets = false});
    AddBox(Spot, {6, 0, 0});
    const Bloom& bloom = Add<Bloom>();
    EXPECT_EQ(AreaOf(DrawFrame(), Red), Spot);
    EXPECT_FALSE(bloom.enabled);
}

TEST_F(PostProcessing, DirectionalBlurStreaksOnlyItsOwnWay) {
    AddBox(Spot, White);
    DirectionalBlur& blur = Add<DirectionalBlur>();
    // The samples below are the fourth pixel outside the spot on each side, within reach of a
    // distance of 6. Directions are degrees counted from the right by way of upwards.
    blur.distance = 6;
    const struct {
        float direction;
        std::string_view lit;
    } cases[] = {{0, "right"}, {90, "above"}, {180, "left"}};
    for (const auto& [direction, lit] : cases) {
        blur.direction = direction;
        const Bitmap picture = DrawFrame();
        for (const auto& [side, pixel] :
             {std::pair{"right", picture.At(39, 24)}, std::pair{"left", picture.At(24, 24)},
              std::pair{"above", picture.At(32, 31)}, std::pair{"below", picture.At(32, 16)}})
            EXPECT_TRUE(side == lit ? pixel.r > 80 : pixel.r == 0) << side << " at " << direction;
    }
    // At this threshold the whole picture is spared, so the spot is as sharp as without the
    // effect.
    blur.threshold = 1;
    EXPECT_EQ(CountShades(DrawFrame()), 0);
}

TEST_F(PostProcessing, RadialBlurStreaksAwayFromItsCentreAndKeepsThatSharp) {
    AddBox(Spot, White);
    RadialBlur& blur = Add<RadialBlur>();
    blur.distance = 5;
    // The spot lies in the middle of the picture, well inside the spared part around the centre.
    blur.threshold = 0.25f;
    EXPECT_EQ(AreaOf(DrawFrame(), White), Spot);

    // With the centre on the left border the streak runs to the right, and the other way round.
    for (const auto& [centerX, litX, darkX] : {std::tuple{0.0f, 39, 24}, std::tuple{1.0f, 24, 39}}) {
        blur.center.x = centerX;
        const Bitmap picture = DrawFrame();
        EXPECT_GT(picture.At(litX, 24).r, 80) << centerX;
        EXPECT_EQ(picture.At(darkX, 24).r, 0) << centerX;
    }
}

TEST_F(PostProcessing, EnabledEffectsRunInOrderEvenFromATextureThatCannotBeDrawnInto) {
    AddBox(LeftHalf, White);
    // The order shows in the result: white tinted red and then drained is the grey of red, whereas
    // draining first would leave pure red.
    Add<Tint>().tintColor = Red;
    // An empty entry has to be passed over, as has the disabled tint after it, which would add
    // blue.
    stack->processes.emplace_back();
    Tint& off = Add<Tint>();
    off.addColor = Blue;
    off.enabled = false;
    Add<Grayscale>();
    EXPECT_EQ(AreaOf(DrawFrame(), GrayOfRed), LeftHalf);
    // The source is a plain texture, not a render target, so the steps between the effects must
    // not write into it.
    EXPECT_THAT(Process(Texture::White()).At(0, 0), IsColor(GrayOfRed));

    CustomRenderPipeline::Instance()->SuperSample = true;
    EXPECT_EQ(AreaOf(DrawFrame(), GrayOfRed, 40), LeftHalf);
    stack->SetEnabled(false);
    EXPECT_EQ(AreaOf(DrawFrame(), White), LeftHalf);
}

TEST_F(PostProcessing, WhatHasNothingToDoCopiesTheSource) {
    // Three pixels by one, too little for a blur to halve. A stack that did nothing at all would
    // leave the magenta from Process.
    const Bitmap tiny = Stripes({Red, Green, Blue});
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"no enabled effect", [&] { Add<Tint>().enabled = false; }},
        {"too small to halve", [&] { Add<Blur>(); }},
        {"no iteration", [&] { Add<RadialBlur>().iteration = 0; }},
        {"no material", [&] { Add<Grayscale>().material = nullptr; }},
    };
    for (const auto& [name, arrange] : cases) {
        stack->processes.clear();
        arrange();
        EXPECT_EQ(Process(Create<Texture>(tiny)), tiny) << name;
    }
}

TEST_F(PostProcessing, AFrameWithEveryEffectAllocatesNothing) {
    Add<Blur>(), Add<Bloom>(), Add<DirectionalBlur>(), Add<RadialBlur>();
    Add<FXAA>(), Add<Grayscale>(), Add<Pixelize>(), Add<Tint>();
    // Warms up first, as the earliest frames may allocate what later ones use again.
    Frames(3);
    EXPECT_EQ(AllocationsOf([&] { Frames(); }), 0u);
}

TEST_F(PostProcessing, AScriptPlaysAnAuthoredEffectWhichThenSwitchesItselfOff) {
    // "Effects" alone gives the first entry and "Effects.bloom" the one of that name; ".gray"
    // refers to the material within the same file.
    Author("Resources/Effects.json", R"([
        {"$type": "VEXA.PostProcess.Grayscale", "grayLerp": 0, "material": ".gray"},
        {"$type": "VEXA.PostProcess.Bloom", "$name": "bloom", "tag": "Flash"},
        {"$type": "Engine.Material", "$name": "gray", "shader": "Shaders/VEXA/PostProcess/Grayscale"}])");
    Start();
    AddBox(LeftHalf, Red);
    // Replaces the stack from SetUp as the one at hand. The flag and the effects are set in the
    // callback given to AddComponent.
    stack = AddCamera().GetSceneObject().AddComponent<PostProcessStack>([](PostProcessStack& main) {
        main.isMain = true;
        main.processes = {Resources::Load<Bloom>("Effects.bloom"), Resources::Load<Grayscale>("Effects")};
    });
    LuaEnvironment lua;
    lua.DoString(R"(
        local Post = Host.VEXA.PostProcess
        local stack = Post.PostProcessStack.Main
        assert(stack:FindProcess(Post.Bloom) == stack:FindProcess('Flash'))
        assert(not stack:FindProcess(Post.Blur) and not stack:FindProcess('Bloom'))
        gray = stack:FindProcess('Grayscale')
        function Play()
            gray:Play(nil, {{floatValue = {fieldName = 'grayLerp', endValue = 1, duration = 1, easeType = 'Curve'}}})
        end
        Play(); Play())");
    Seconds(0.5);
    lua.DoString("gray:Pause(true)");
    Seconds(1);
    // Half the second had passed before the pause, and the second spent waiting must not count.
    EXPECT_THAT(PixelAt(5, 5), IsColor({0.65f, 0.15f, 0.15f}));
    // The remaining 0.5 s takes 0.125 s at four times the speed, so the play is over within 0.2 s
    // and the effect no longer drains the red.
    lua.DoString("gray:Pause(false); gray:SetTimeScale(4)");
    Seconds(0.2);
    EXPECT_THAT(PixelAt(5, 5), IsColor(Red));

    lua.DoString("assert(not gray.enabled); Play()");
    Frames(5);
    // Stop must switch the effect off in the middle of a play as well.
    lua.DoString("assert(gray.enabled); gray:Stop()");
    EXPECT_THAT(DrawFrame().At(5, 5), IsColor(Red));
    stack->DestroyNow();
    EXPECT_EQ(PostProcessStack::Main(), nullptr);
}

TEST_F(PostProcessing, APlayCentresTheRadialBlurOnItsTarget) {
    RadialBlur& blur = Add<RadialBlur>();
    const Transform& target = AddBox({62, 10, 4, 4}, White).GetTransform();
    blur.Play(&target, {});
    // The box spans 62 to 66 and 10 to 14, so its middle is at 64, 12, which is (1, 0.25) of the
    // screen.
    EXPECT_LT(glm::distance(blur.center, Vector2(1, 0.25f)), 1e-4f);
    blur.Play(nullptr, {});
    EXPECT_EQ(blur.center, Vector2(0.5f));

    // Put elsewhere first, so that the value below can only come from the play. Without a camera
    // the target has no place on the screen and the middle is used.
    blur.center = {};
    Camera::Main()->GetSceneObject().DestroyNow();
    blur.Play(&target, {});
    EXPECT_EQ(blur.center, Vector2(0.5f));
}

TEST_F(PostProcessing, AScreenshotLacksTheExcludedObjectsWhichComeBackAsTheyWere) {
    AddBox(LeftHalf, Red);
    SpriteRenderer& excluded = AddBox(Spot, Green);
    SpriteRenderer& off = AddBox(Spot, Blue);
    off.SetEnabled(false);
    // A disabled child of an excluded object: bringing the parent back must not switch it on.
    off.GetTransform().SetParent(&excluded.GetTransform(), true);
    Canvas& canvas = NewCanvas();
    // The canvas gives up its own camera for the main one, so that it would be in the screenshot
    // if it were not excluded.
    canvas.GetCamera()->GetSceneObject().DestroyNow();
    canvas.SetCamera(Camera::Main());
    Place<Image>(canvas, {50, 0, 10, 10});
    Add<Grayscale>();
    // Off for ordinary frames. The screenshot is handed this stack and applies it nevertheless.
    stack->SetEnabled(false);
    Frames();

    std::vector<Bitmap> delivered;
    const auto keep = [&](RenderTarget* shot) { delivered.push_back(shot->Read()); };
    // The target is returned at once and filled by a later frame. The null among the excluded
    // objects has to be skipped.
    const RenderTarget& target =
        RuntimeUtilitly::TakeScreenShot(RuntimeUtilitly::SreenShotParam{stack, TargetFormat::Rgba8, keep},
                                        {excluded.GetSceneObject(), nullptr, canvas.GetSceneObject()});
    EXPECT_EQ(target.Format(), TargetFormat::Rgba8);

    Camera& camera = *Camera::Main();
    camera.SetEnabled(false);
    Frames();
    EXPECT_TRUE(delivered.empty() && excluded.IsEnabled()) << "a frame that is not drawn does not count";
    camera.SetEnabled(true);
    EXPECT_EQ(AreaOf(DrawFrame(), Red), LeftHalf) << "the stack is for the screenshot alone";

    const Bitmap later = DrawFrame();
    ASSERT_EQ(delivered.size(), 1u);
    // Half the picture is grey and half is black, which leaves no room for the spot, its child or
    // the image.
    EXPECT_EQ(CountPixels(delivered[0], GrayOfRed), 32 * 48);
    EXPECT_EQ(CountPixels(delivered[0], Black), 32 * 48);
    EXPECT_EQ(target.Read(), delivered[0]);
    EXPECT_EQ(AreaOf(later, Green), Spot);
    // The white image of 10 by 10 is back, and two drawn frames have delivered just one shot.
    EXPECT_EQ(CountPixels(later, White), 100);
    EXPECT_FALSE(off.IsEnabled());
}

TEST_F(PostProcessing, AScriptTakesAScreenshotFromTheCallbackOfAnother) {
    SpriteRenderer& box = AddBox(LeftHalf, Red);
    Frames();
    LuaEnvironment lua;
    lua.DoString(R"(
        local Take = Host.VEXA.Utility.RuntimeUtilitly.TakeScreenShot
        Take({callback = function(shot) first, second = shot, Take() end}))");
    Frames();
    // Recoloured after the first delivery: the first target must keep red and the second hold
    // blue, so the two can't share one.
    box.color = Blue;
    Frames();
    const auto shots = lua.DoString("return first, second");
    EXPECT_EQ(AreaOf(shots[0].To<Texture*>()->Read(), Red), LeftHalf);
    EXPECT_EQ(AreaOf(shots[1].To<Texture*>()->Read(), Blue), LeftHalf);
    EXPECT_EQ(shots[1].To<RenderTarget*>()->Format(), TargetFormat::PackedFloat);
}

} // namespace
} // namespace Test
