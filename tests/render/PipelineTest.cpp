/*
 * Renders small scenes through the custom pipeline and compares pixels, draw calls and the order
 * in which events are heard. A test arranges cameras, boxes, lights or grab passes, steps a frame,
 * and reads back the screen or a borrowed target. Changes to the pipeline asset are followed by
 * SelectPipeline, after which the running pipeline is asked for again through Current. The
 * lighting fixture builds on the general one and adds a wall and a light to it.
 */
#include "core/time/Timer.h"
#include "core/util/Layers.h"
#include "engine/base/Error.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/device/Screen.h"
#include "engine/script/LuaEnvironment.h"
#include "render/pipeline/CustomRenderPipeline.h"
#include "render/pipeline/DeferredLight.h"
#include "render/pipeline/Extensions.h"
#include "render/pipeline/GrabPass.h"
#include "render/pipeline/ShaderID.h"
#include "support/CanvasSupport.h"
#include "support/GraphicsTest.h"
#include "support/common/Allocations.h"

namespace Test {
namespace {

using namespace Engine;
using namespace VEXA::Render;
using namespace Colors;
using Cameras = RenderPipeline::Cameras;

constexpr Rect WholeScreen{0, 0, 64, 48};

class Pipeline : public GraphicsTest {
protected:
    // Needs a selected pipeline, since Instance is null once SelectPipeline has been given
    // nullptr.
    static CustomRenderPipeline& Current() { return *CustomRenderPipeline::Instance(); }

    static CustomRenderPipelineAsset& Settings() {
        // The cast to a reference throws std::bad_cast if the asset is of another type, so a wrong
        // set-up fails here and not later.
        return dynamic_cast<CustomRenderPipelineAsset&>(*Graphics::PipelineAsset());
    }

    static CustomRenderParameter& ParameterOf(Camera& camera) {
        return *camera.GetSceneObject().GetOrAddComponent<CustomCamera>().parameter;
    }

    static SpriteRenderer& AddAtQueue(Rect area, Color color, int queue, std::string_view shader = "VEXA/Transparent") {
        Material& material = MakeMaterial(shader);
        material.SetQueue(queue);
        return AddBox(area, color, &material);
    }

    /// Shows what lies 16 pixels to its right.
    static GrabPass& AddLens(Rect area, int queue) {
        SpriteRenderer& lens = AddAtQueue(area, White, queue, "VEXA/Distortion");
        // The colour is a direction: red 1 means fully to the right, green 0.5 means neither up
        // nor down. The strength is a share of the screen's width, 16 / 64 = 0.25.
        lens.sprite = Create<Sprite>(Texture::Solid({1, 0.5f, 0}), Rect{0, 0, 1, 1}, Vector2(0.5f), 1.0f);
        lens.SharedMaterial()->SetFloat("_Strength", 16.0f / ScreenWidth);
        return lens.GetSceneObject().AddComponent<GrabPass>();
    }

    /// Notes the stages in `heard`: "<o" is before opaque, "c>3" after the canvases of layer 3.
    std::shared_ptr<RenderCameraEvent> Listen(const Renderer& renderer) {
        // The names are indexed by the value of the event type, so they must stay in the order of
        // that enumeration. A sorting layer of 0 is left out of the note.
        const auto note = [this](const CameraEventData& data, RenderContext&) {
            constexpr const char* names[] = {"<o", "o>", "<t", "t>", "<c", "c>"};
            heard += names[static_cast<int>(data.type)] + (data.sortingLayer ? std::to_string(data.sortingLayer) : "");
            heard += ' ';
        };
        auto event = std::make_shared<RenderCameraEvent>(&renderer, note);
        Current().AddCamereEventHandler(event);
        return event;
    }

    std::string HeardInAFrame() {
        // Notes pile up over frames, so they are dropped first and the result holds those of one
        // frame.
        heard.clear();
        Frames();
        return heard;
    }

    std::string heard;
};

TEST_F(Pipeline, TheTargetsAreCappedOnEachAxisAndDoubledBySuperSampling) {
    using Sizes = std::vector<ResolutionSize>;
    // Width and height are capped separately: a screen of 25 by 50 under 48 by 27 gives 25 by 27.
    // A level past the end takes the last size, an empty list leaves the screen's own size, and a
    // width of 0 has to get through a frame as well.
    const Sizes two{{32, 18}, {48, 27}};
    const struct {
        Sizes sizes;
        int level;
        bool superSample;
        glm::ivec2 screen, expected;
    } cases[] = {
        {two, 1, false, {60, 27}, {48, 27}},     {two, 0, false, {60, 27}, {32, 18}},
        {two, 1, true, {60, 27}, {96, 54}},      {two, 1, false, {25, 50}, {25, 27}},
        {two, 7, false, {60, 60}, {48, 27}},     {{{32, 18}}, 1, false, {60, 60}, {32, 18}},
        {Sizes(), 1, false, {60, 60}, {60, 60}}, {{{0, 18}}, 0, false, {60, 60}, {0, 18}},
    };
    AddCamera();
    for (const auto& [sizes, level, superSample, screen, expected] : cases) {
        Settings().resolutionSizes = sizes;
        Settings().resolutionLevel = level;
        Settings().superSample = superSample;
        // Selected again after the settings have changed, so that the pipeline under test works
        // with them.
        Graphics::SelectPipeline(&Settings());
        Screen::Resize(screen.x, screen.y);
        // Neither level is an index into the lists above, so the call must leave the level from
        // the settings in force.
        for (const int ignored : {-1, 2}) Current().SetResolutionLevel(ignored);
        Frames();
        EXPECT_EQ(glm::ivec2(Current().PixelWidth, Current().PixelHeight), expected) << expected.x;
    }
}

TEST_F(Pipeline, ACappedPictureIsCoarserAndStillFillsTheScreen) {
    Settings().resolutionSizes = {{16, 12}, {1920, 1080}};
    Graphics::SelectPipeline(&Settings());
    AddCamera(Blue);
    // One pixel wide, so it shows at full size and is lost in the coarse picture, where the first
    // pixel's middle lies at x = 2.
    AddBox({0, 0, 1, 48}, Red);
    AddBox({32, 0, 32, 48}, Green);
    EXPECT_EQ(CountPixels(DrawFrame(), Red), 48);

    Current().SetResolutionLevel(0);
    const Bitmap picture = DrawFrame();
    // A coarse pixel covers 4 by 4 of the screen. The two beside the edge have their middles at x
    // = 30 and x = 34, and the four columns between are a blend, so pure blue ends after 30
    // columns and pure green begins at 34.
    EXPECT_EQ(AreaOf(picture, Blue), (Rect{0, 0, 30, 48}));
    EXPECT_EQ(AreaOf(picture, Green), (Rect{34, 0, 30, 48}));
}

TEST_F(Pipeline, TheFrameEventsSurroundTheCamerasAndSeeTheColourTarget) {
    RenderTarget& copy = RenderTarget::Borrow({4, 4});
    Current().BeforeCameraRender.Add([&](RenderContext&, Cameras) { heard += "before "; });
    Current().AfterCameraRender.Add([&](RenderContext& context, Cameras cameras) {
        heard += fmt::format("after{} ", cameras.size());
        CommandBuffer buffer;
        // The colour target must still hold the finished picture at this point; the copy is
        // checked for it below.
        CustomCameraRenderer::Blit(buffer, ShaderID::ColorTexture, copy);
        Extensions::Execute(buffer, context);
    });
    Current().AfterSubmit.Add([&](RenderContext&, Cameras) { heard += "submitted"; });
    Listen(AddBox(WholeScreen, Red));
    // Without a camera not even the events of the frame itself are raised.
    EXPECT_EQ(HeardInAFrame(), "");

    AddCamera();
    AddCamera(Green).farPlane = 0; // cannot be culled, so it does not even clear
    // The opaque pair is heard twice. The second camera adds no stages of its own but is still
    // counted among the two handed to the last events.
    EXPECT_EQ(HeardInAFrame(), "before <o o> <o o> <t t> after2 submitted");
    EXPECT_EQ(CountPixels(copy.Read(), Red), 16);
    EXPECT_THAT(PixelAt(0, 0), IsColor(Red));

    Graphics::SelectPipeline(nullptr);
    EXPECT_EQ(CustomRenderPipeline::Instance(), nullptr);
}

TEST_F(Pipeline, ALaterCameraDrawsOverAnEarlierOneAsItsClearModeSays) {
    Camera& upper = AddCamera(Blue);
    upper.order = 1;
    // Bit 1 stands for layer 1, so the upper camera draws the yellow box and the lower one, with
    // bit 0, the red box.
    upper.cullingMask = 2;
    AddCamera(Green).cullingMask = 1;
    AddBox({0, 0, 32, 48}, Red, &MakeMaterial("VEXA/Unlit"));
    SpriteRenderer& farther = AddBox({0, 0, 64, 24}, Yellow);
    farther.GetSceneObject().SetLayer(1);
    // Moved back to z = 5, behind the red box. Yellow can then cover red just when the upper
    // camera has cleared the depth that red left behind.
    farther.GetTransform().SetPosition({32, 12, 5});

    const std::tuple<ClearMode, Color, Color> overAndBeside[] = {{ClearMode::Sky, Yellow, Blue},
                                                                 {ClearMode::SolidColor, Yellow, Blue},
                                                                 {ClearMode::DepthOnly, Yellow, Green},
                                                                 {ClearMode::Nothing, Red, Green}};
    for (const auto& [mode, over, beside] : overAndBeside) {
        upper.clearMode = mode;
        const Bitmap picture = DrawFrame();
        // Both boxes cover the first point. The second lies outside both and shows whose
        // background is left: Blue if the upper camera cleared the colour, else Green.
        EXPECT_THAT(picture.At(8, 8), IsColor(over));
        EXPECT_THAT(picture.At(50, 40), IsColor(beside));
    }
}

TEST_F(Pipeline, TheRangeOfSortingLayersDecidesWhatIsDrawnAndWhoIsTold) {
    CustomRenderParameter& parameter = ParameterOf(AddCamera());
    SpriteRenderer& third = AddBox({0, 0, 8, 8}, Red);
    third.SetSortingLayer(Layers::SortingLayer::MidScene);
    AddBox({8, 0, 8, 8}, Green).SetSortingLayer(Layers::SortingLayer::MidActor);
    Listen(third);

    // The boxes lie in sorting layers 3 and 5, and the listener hears events for the box in 3.
    // Both ends of a range are included, a maximum of 0 means no upper end, and 4 to 2 is empty.
    // The last row shows that a renderer can be drawn without its listener being told.
    const struct {
        CameraMode mode;
        int min, max;
        const char* told;
        bool drawsThird, drawsFifth;
    } cases[] = {
        {CameraMode::Canvas, 2, 4, "<t <c2 c>2 <c3 c>3 <c4 c>4 t> ", true, false},
        {CameraMode::Canvas, 0, 0, "<t t> ", true, true},
        {CameraMode::Canvas, 4, 2, "", false, false},
        {CameraMode::Canvas, 5, std::numeric_limits<int>::max(), "", false, true},
        {CameraMode::Normal, 4, 5, "", false, true},
        {CameraMode::Normal, 3, 0, "", true, true},
    };
    for (const auto& [mode, min, max, told, drawsThird, drawsFifth] : cases) {
        SCOPED_TRACE(fmt::format("{} to {}", min, max));
        parameter.mode = mode;
        parameter.SetSortingLayerRange(min, max);
        EXPECT_EQ(HeardInAFrame(), told);
        EXPECT_THAT(PixelAt(4, 4), IsColor(drawsThird ? Red : Black));
        EXPECT_THAT(PixelAt(12, 4), IsColor(drawsFifth ? Green : Black));
    }
}

TEST_F(Pipeline, ACanvasEventSeesTheLayersBelowItsOwnAndDrawingGoesOnAfterIt) {
    Canvas& outer = NewCanvas();
    Camera& camera = *outer.GetCamera();
    outer.SetSortingLayer(Layers::SortingLayer::CanvasLayer_1);
    const Canvas& nested = Place<Canvas>(outer, WholeScreen);
    Place<Image>(nested, WholeScreen).SetColor(Green);
    // This canvas is made after the other one but sorted below it, so the order of creation can't
    // give the right result by chance.
    Canvas& below = SceneObject::Create("Below").AddComponent<Canvas>();
    below.SetCamera(&camera);
    below.SetSortingLayer(Layers::SortingLayer::CanvasLayer_0);
    Place<Image>(below, {0, 0, 9999, 9999}).SetColor(Red);

    const int ownLayer = outer.GetSortingLayer().OrderValue();
    ParameterOf(camera).mode = CameraMode::Canvas;
    ParameterOf(camera).SetSortingLayerRange(ownLayer - 1, ownLayer);
    RenderTarget& copy = RenderTarget::Borrow({4, 4});
    Current().AddCamereEventHandler(std::make_shared<RenderCameraEvent>(&nested, [&](auto& data, auto& context) {
        // The range also covers the layer below, whose events are not wanted here.
        if (data.type != CameraEventType::BeforeCanvas || data.sortingLayer != ownLayer) return;
        CommandBuffer buffer;
        // At this moment the red canvas has been drawn and the green one has not, so the copy
        // comes out red throughout.
        buffer.Copy(ShaderID::ColorTexture, copy);
        Extensions::Execute(buffer, context);
        // The copy has changed the bound target. Without binding the pipeline's own again, the
        // green canvas would not go on into the picture.
        Current().BindRenderTarget(true);
    }));

    EXPECT_EQ(AreaOf(DrawFrame(), Green), WholeScreen);
    EXPECT_EQ(CountPixels(copy.Read(), Red), 16);
    EXPECT_TRUE(Extensions::Culls(camera, &nested));
    // An empty mask excludes every layer, so the canvas that was culled in a moment ago no longer
    // is.
    camera.cullingMask = 0;
    EXPECT_FALSE(Extensions::Culls(camera, &nested));
}

TEST_F(Pipeline, CameraEventsMayRemoveDestroyAndFailWithoutLosingTheFrame) {
    Camera& camera = AddCamera(Blue);
    SpriteRenderer &box = AddBox({0, 0, 8, 8}, Red), &doomed = AddBox({8, 0, 8, 8}, Green);
    doomed.OwnMaterial();
    const auto removed = Listen(box);
    Listen(doomed);
    // A null handler is not kept, whereas one with a null callback is and must be passed over when
    // the events are raised.
    Current().AddCamereEventHandler(nullptr);
    Current().AddCamereEventHandler(std::make_shared<RenderCameraEvent>(&box, nullptr));
    // Added last, yet it acts before the two listeners get a turn: they are gone by the time they
    // would have noted their first stage.
    Current().AddCamereEventHandler(std::make_shared<RenderCameraEvent>(&box, [&](auto& data, auto&) {
        Current().RemoveCamereEventHandler(removed);
        doomed.DestroyNow();
        if (data.type == CameraEventType::BeforeTransparent) camera.GetSceneObject().DestroyNow();
        throw Error("a faulty callback");
    }));

    EXPECT_EQ(HeardInAFrame(), "");
    // Four handlers were kept. One has been removed and one went with its renderer, which leaves
    // the one without a callback and the one that throws.
    EXPECT_EQ(Current().CameraEvents.size(), 2u);
    // Two opaque pairs and the start of the transparent stage make five. That fifth call destroys
    // the camera, so the end of the stage is not told, but the box still reaches the screen.
    EXPECT_EQ(log.TakeErrors("a faulty callback"), 5);
    EXPECT_THAT(PixelAt(4, 4), IsColor(Red));
    EXPECT_THAT(PixelAt(12, 4), IsColor(Blue));
}

TEST_F(Pipeline, AGrabSeesWhatWasDrawnBeforeItsQueueAndNotWhatComesAfter) {
    AddCamera(Blue);
    // Made from the last to the first, so that it is the sorting that puts them right.
    AddLens({0, 32, 16, 16}, RenderQueue::Last);
    AddLens({0, 16, 16, 16}, 3100);
    GrabPass& first = AddLens({0, 0, 16, 16}, 3000);
    // The lenses stand at x = 0 to 16 and look at x = 16 to 32, where these three bars lie.
    // Samples at x = 4, 10 and 14 thus show what is at 20, 26 and 30: red, green and yellow.
    AddAtQueue({16, 0, 8, 48}, Red, 2999);
    AddAtQueue({24, 0, 4, 48}, Green, 3000);
    AddAtQueue({28, 0, 4, 48}, Yellow, 4000);

    const Bitmap picture = DrawFrame();
    // The lens at queue 3000 grabs before that queue is drawn and misses the green bar, which has
    // the same number. The one at 3100 has green but not yet yellow, and the last has all three.
    const std::pair<int, std::array<Color, 3>> rows[] = {
        {8, {Red, Blue, Blue}}, {24, {Red, Green, Blue}}, {40, {Red, Green, Yellow}}};
    for (const auto& [y, colors] : rows)
        EXPECT_THAT((std::array{picture.At(4, y), picture.At(10, y), picture.At(14, y)}),
                    testing::ElementsAre(IsColor(colors[0]), IsColor(colors[1]), IsColor(colors[2])));

    const int calls = Graphics::DrawCallCount();
    // Shares its queue, and so its copy, with a lens that is already there. The disabled and the
    // destroyed one after it must cost neither a copy nor a draw.
    AddLens({40, 0, 4, 4}, 3100);
    AddLens({40, 0, 4, 4}, 3200).GetRenderer()->SetEnabled(false);
    AddLens({40, 0, 4, 4}, 3300).GetSceneObject().DestroyNow();
    Frames();
    EXPECT_EQ(Graphics::DrawCallCount(), calls + 1) << "one more lens to draw, and no further copy";

    // An extreme level must still leave a copy that can be sampled. The two points, Red and Blue
    // before, now show one and the same colour.
    first.m_downsampleLevel = 40;
    const Bitmap coarse = DrawFrame();
    EXPECT_EQ(coarse.At(4, 8), coarse.At(14, 8));
    EXPECT_THAT(coarse.At(4, 8), IsColor(Blue));
}

TEST_F(Pipeline, AScriptChoosesTheLevelAndTheGrabPasses) {
    AddCamera();
    Settings().resolutionSizes = {{16, 12}, {1920, 1080}};
    Graphics::SelectPipeline(&Settings());
    LuaEnvironment().DoString(R"(
        local pipeline = Host.VEXA.Render.CustomRenderPipeline.Instance
        for _, level in ipairs{0, 2, -1} do pipeline.ResolutionLevel = level end
        assert(pipeline.ResolutionLevel == 0)

        local grab = Host.Engine.SceneObject("Lens"):AddComponent(Host.VEXA.Render.GrabPass)
        assert(#pipeline.Grabs == 1 and pipeline.Grabs[1] == grab and grab.renderQueue == -1)
        pipeline:UninstallGrabPass(grab)
        assert(#pipeline.Grabs == 0)
        pipeline:InstallGrabPass(grab)
        pipeline:AllocRT()
        pipeline:SetRenderPath(true, true, true)
        pipeline:ReleaseRT())");
    EXPECT_EQ(Current().Grabs.size(), 1u);
    Frames();
    EXPECT_EQ(glm::ivec2(Current().PixelWidth, Current().PixelHeight), glm::ivec2(16, 12));
}

class Lighting : public Pipeline {
protected:
    /// A grey wall in the lower half, whose left half leans to the left and whose right half to the right.
    void SetUp() override {
        Pipeline::SetUp();
        AddCamera({0.2f, 0.2f, 0.2f});
        // The colours unpack to normals of unit length: 0.1, 0.5, 0.8 becomes -0.8, 0, 0.6, and
        // the other half is its mirror image.
        Texture& normals = Create<Texture>(Stripes({{0.1f, 0.5f, 0.8f}, {0.9f, 0.5f, 0.8f}}));
        // Smoothing would blend the two directions at the middle of the wall.
        normals.filter = TextureFilter::Point;
        wall = AddBox({24, 0, 16, 24}, {0.6f, 0.6f, 0.6f}, &MakeMaterial("VEXA/Lit"));
        wall->SharedMaterial()->SetTexture("_NormalMap", &normals);

        shared = MakeMaterial("VEXA/Light");
        light = AddBox({-200, -200, 400, 400}, White, shared.Get()).GetSceneObject().AddComponent<DeferredLight>();
        light->lightRange = 100;
        light->lightColor = {2, 0, 0};
        // Level with the middle of the wall and to its left, so that the side decides which half
        // is lit.
        light->GetTransform().SetPosition({0, 12, 0});
    }

    std::pair<Pixel, Pixel> DrawHalves() {
        const Bitmap picture = DrawFrame();
        EXPECT_THAT(picture.At(8, 12), IsColor({0.2f, 0.2f, 0.2f})) << "only what is lit takes light";
        // The samples are the middles of the halves, which span x = 24 to 32 and 32 to 40.
        return {picture.At(28, 12), picture.At(36, 12)};
    }

    // Half of the wall's own 0.6, which is what remains of it where the light does not reach.
    static constexpr Color InShade{0.3f, 0.3f, 0.3f};
    Handle<SpriteRenderer> wall;
    Handle<DeferredLight> light;
    Handle<Material> shared;
};

TEST_F(Lighting, ALightShadesANormalMappedSpriteFromItsSide) {
    const auto expectLit = [&](bool onTheLeft) {
        const auto [left, right] = DrawHalves();
        const Pixel lit = onTheLeft ? left : right;
        EXPECT_GT(lit.r, 170);
        // The light is purely red, so green has to stay at its value in the shade.
        EXPECT_NEAR(lit.g, Pixel::Of(InShade).g, UsualTolerance);
        EXPECT_THAT(onTheLeft ? right : left, IsColor(InShade));
    };
    expectLit(true);
    // Moves the light from x = 0 to x = 64, past the wall's right edge at 40.
    light->lightOffset = {64, 0, 0};
    expectLit(false);
    // Mirroring swaps the halves and also turns their normals round. The two cancel out, so the
    // right half must still be the lit one.
    wall->GetTransform().SetLocalScale({-16, 24, 1}); // mirrored, the wall is the same shape
    expectLit(false);
    // The light's range was 100 while drawing, so the value must not have been written into the
    // material it shares.
    EXPECT_EQ(shared->GetFloat(ShaderID::LightRange), 1);

    // From x = 64 a range of 10 ends at 54, well short of the wall.
    light->lightRange = 10;
    EXPECT_THAT(DrawHalves().second, IsColor(InShade));
    // The light outlives its renderer here and has to get through a frame without it.
    light->targetRenderer->DestroyNow();
    Frames();
}

TEST_F(Lighting, WithoutItSurfacesAreDrawnAsTheyAre) {
    const auto plain = testing::Pair(IsColor({0.6f, 0.6f, 0.6f}), IsColor({0.6f, 0.6f, 0.6f}));
    Current().SetEnableDeferedLight(false);
    EXPECT_THAT(DrawHalves(), plain);
    EXPECT_EQ(Graphics::GlobalProperties().Find(ShaderID::NormalTexture), nullptr);

    // Two colour targets are enough for lighting even without the float format. The light is back
    // although it was switched off above, and a lower bound is used for it in 8 bits.
    Graphics::OverrideCapabilities({.colorTargets = 2, .packedFloatTargets = false});
    EXPECT_EQ(Current().Format, TargetFormat::Rgba8);
    EXPECT_GT(DrawHalves().first.r, 140);
    EXPECT_THAT(DrawHalves().second, IsColor(InShade, 1));

    // With a single colour target the wall is drawn plain, just as if lighting had been switched
    // off.
    Graphics::OverrideCapabilities({.colorTargets = 1});
    EXPECT_EQ(Current().Format, TargetFormat::PackedFloat);
    EXPECT_THAT(DrawHalves(), plain);
}

TEST_F(Lighting, AFrameWithLightsGrabsAndEventsDoesNotAllocate) {
    AddLens({0, 0, 16, 16}, 3000);
    Current().AddCamereEventHandler(std::make_shared<RenderCameraEvent>(wall.Get(), [](auto&, auto&) {}));
    Current().AfterSubmit.Add([](RenderContext&, Cameras) {});
    // The first frames may allocate whatever is kept for later ones; the count starts after them.
    Frames(3);
    EXPECT_EQ(AllocationsOf([&] { Frames(3); }), 0u);
}

TEST_F(Pipeline, TheClearWorkaroundFollowsOnlyAColourClearOnTheDevicesThatNeedIt) {
    const auto extraCalls = [&](ClearMode mode, const char* device) {
        Graphics::OverrideCapabilities({.deviceName = device});
        // The owner destroys the camera when the lambda returns, so one call's camera does not add
        // to the draws of the next.
        const Owned camera(AddCamera(Green).GetSceneObject());
        Camera::Main()->clearMode = mode;
        Frames();
        // A frame of this empty scene takes one draw call by itself; the rest is the workaround.
        return Graphics::DrawCallCount() - 1;
    };
    EXPECT_EQ(extraCalls(ClearMode::SolidColor, "Another"), 0);
    EXPECT_EQ(extraCalls(ClearMode::DepthOnly, "Mali-G52"), 0);
    EXPECT_EQ(extraCalls(ClearMode::SolidColor, "Mali-G52"), 1);
    EXPECT_THAT(PixelAt(5, 5), IsColor(Green));

    Start();
    // With its shader gone the extra draw must be left out, and the ordinary clear still has to
    // give the picture.
    std::filesystem::remove_all(options.contentFolder + "/Resources/Shaders/Hidden");
    EXPECT_EQ(extraCalls(ClearMode::SolidColor, "Mali-G52"), 0);
    EXPECT_THAT(PixelAt(5, 5), IsColor(Green));
}

TEST_F(Pipeline, ABlitRunsOnePassOverTheSourceWithTheGameClockAtHand) {
    // The first pass would add white to both pixels and so give itself away. The second mirrors
    // the quad, which swaps the stripes, and writes the clock into blue.
    Author("Resources/Shaders/Effect.glsl", R"(/* {"passes": [
        {"vertex": "FullScreen", "fragment": "Unwanted", "blend": "Additive"},
        {"vertex": "Mirrored", "fragment": "Timed", "blend": "Additive"}]} */
    uniform sampler2D _MainTex;
    uniform float _Tick;
    #ifdef VERTEX
    vec4 Mirrored() { return FullScreen() * vec4(-1.0, 1.0, 1.0, 1.0); }
    #else
    vec4 Unwanted() { return vec4(1.0); }
    vec4 Timed() { return vec4(texture(_MainTex, v_uv.xy).rg, _Tick, 1.0); }
    #endif)");
    Start();
    AddCamera();
    VEXA::Utility::Timer::Reset();
    Seconds(0.5);

    RenderTarget& result = RenderTarget::Borrow({2, 1});
    CommandBuffer buffer;
    buffer.SetTarget(result);
    // The pass adds to what is there, so the target has to be black before it.
    buffer.ClearTargets(Black, false);
    CustomCameraRenderer::Blit(buffer, Create<Texture>(Stripes({Red, Green})), result, &MakeMaterial("Effect"), 1);
    Extensions::ExecuteImmediate(buffer);
    // Running the buffer also empties it. The blue of 0.5 below is the half second since the timer
    // was reset.
    EXPECT_TRUE(buffer.IsEmpty());
    EXPECT_THAT(result.Read().Pixels(), testing::ElementsAre(IsColor({0, 1, 0.5f}), IsColor({1, 0, 0.5f})));
}

TEST(LayerNames, AreExactAndAnythingElseIsTheDefault) {
    EXPECT_EQ(Layers::GetSortingLayer("CanvasLayer_9"), Layers::SortingLayer::CanvasLayer_9);
    EXPECT_EQ(Layers::GetObjectLayer("DebugBox"), Layers::ObjectLayer::DebugBox);
    // The match respects case: "midactor" is not MidActor.
    for (const char* name : {"None", "midactor", "ui"}) {
        EXPECT_EQ(Layers::GetSortingLayer(name), Layers::SortingLayer::Default);
        EXPECT_EQ(Layers::GetObjectLayer(name), Layers::ObjectLayer::Default);
    }
}

} // namespace
} // namespace Test
