/*
 * Tests the renderer by what comes out: scenes of a few boxes or meshes are drawn into a bitmap,
 * and the area or number of pixels of a colour is compared. Where pixels do not tell enough, draw
 * calls, log lines, object lifetimes or allocations are checked. The screen is 64 by 48 pixels,
 * and to the camera that AddCamera makes a unit in the world is one pixel. Tests with shaders of
 * their own write the files before Start and look them up after it.
 */
#include "core/util/Layers.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/drawing/RenderContext.h"
#include "engine/script/LuaEnvironment.h"
#include "render/pipeline/CustomRenderPipelineAsset.h"
#include "support/GraphicsTest.h"
#include "support/common/Allocations.h"

namespace Test {
namespace {

using namespace Engine;
using namespace Colors;
using testing::HasSubstr;

// Spans x 16 to 48 and y 12 to 36 about the centre (32, 24), the pixel that DrawMiddle takes.
constexpr Rect Middle{16, 12, 32, 24};

/// Upright rectangles with their fronts to the camera, one sub-mesh each.
Mesh& MakeQuads(std::initializer_list<Rect> areas) {
    std::vector<Vertex> vertices;
    std::vector<VertexIndex> indices;
    for (const Rect area : areas) {
        // The indices go before the vertices of the same rectangle, so vertices.size() is still
        // the number of its first corner: the second rectangle gets 4, 5, 6, 6, 7, 4.
        for (const VertexIndex corner : {0u, 1u, 2u, 2u, 3u, 0u})
            indices.push_back(static_cast<VertexIndex>(vertices.size()) + corner);
        for (const Vector2 at : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)})
            vertices.push_back({.position = {area.Min() + at * area.Size(), 0}, .uv = {at, 0, 0}});
    }
    Mesh& mesh = Create<Mesh>();
    mesh.Set(vertices, indices, std::vector<std::uint32_t>(areas.size(), 6));
    return mesh;
}

class Drawing : public GraphicsTest {
protected:
    static Material& Paint(Color color, std::string_view shader = "VEXA/Transparent") {
        Material& material = MakeMaterial(shader);
        material.SetMainColor(color);
        return material;
    }

    static MeshRenderer& AddMesh(Mesh& mesh, std::vector<Handle<Material>> materials) {
        SceneObject& object = SceneObject::Create("Mesh");
        object.AddComponent<MeshSource>().SetSharedMesh(&mesh);
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.SetSharedMaterials(std::move(materials));
        return renderer;
    }

    Pixel DrawMiddle() { return DrawFrame().At(ScreenWidth / 2, ScreenHeight / 2); }
};

TEST_F(Drawing, ASpriteCoversItsPixelsAndBlendsWithWhatIsBehind) {
    AddCamera(Blue);
    AddBox({8, 4, 16, 10}, Red);
    AddBox({40, 30, 8, 8}, {1, 0, 0, 0.5f});

    const Bitmap picture = DrawFrame();
    EXPECT_EQ(AreaOf(picture, Red), (Rect{8, 4, 16, 10}));
    // Half red over blue: 0.5 * (1, 0, 0) + 0.5 * (0, 0, 1).
    EXPECT_EQ(AreaOf(picture, {0.5f, 0, 0.5f}), (Rect{40, 30, 8, 8}));
    // The boxes do not overlap: 16 * 10 = 160 and 8 * 8 = 64 pixels are theirs, which leaves 2848
    // of 3072.
    EXPECT_EQ(CountPixels(picture, Blue), ScreenWidth * ScreenHeight - 160 - 64);
}

TEST_F(Drawing, TransparentThingsGoByLayerThenOrderThenQueueThenDistance) {
    struct Place {
        Layers::SortingLayer layer = Layers::SortingLayer::Default;
        int order = 0;
        int queue = RenderQueue::Transparent;
        float z = 0;
    };
    // In each case all that counts for less speaks the other way, the order of making included.
    const std::pair<Place, Place> upperAndLower[] = {
        {{Layers::SortingLayer::MidActor, -5, 2600, 9}, {Layers::SortingLayer::FarScene}},
        {{.order = 1, .queue = 2600, .z = 9}, {}},
        {{.queue = 3001, .z = 9}, {}},
        {{.z = -1}, {}},
    };
    AddCamera();
    const auto add = [](Place place, Color color) {
        Material& material = Paint(color);
        material.SetQueue(place.queue);
        SpriteRenderer& box = AddBox(Middle, White, &material);
        box.SetSortingLayer(place.layer);
        box.SetSortingOrder(place.order);
        box.GetTransform().SetPosition({Middle.Center(), place.z});
        return Owned(box.GetSceneObject());
    };
    for (const auto& [upper, lower] : upperAndLower) {
        // Owned by the array, both boxes go at the end of the round and cannot cover those of the
        // next.
        const Owned<SceneObject> boxes[] = {add(upper, Red), add(lower, Green)};
        EXPECT_THAT(DrawMiddle(), IsColor(Red)) << "queue " << upper.queue << ", order " << upper.order;
    }
}

TEST_F(Drawing, OpaqueThingsHideWhatIsBehindThemWhateverItsOrder) {
    AddCamera();
    AddBox(Middle, Red, &MakeMaterial("VEXA/Unlit"));
    for (const char* shader : {"VEXA/Unlit", "VEXA/Transparent"}) {
        SpriteRenderer& behind = AddBox({0, 0, 64, 48}, Green, &MakeMaterial(shader));
        behind.GetTransform().SetPosition({32, 24, 1});
        behind.SetSortingOrder(5);
    }
    EXPECT_EQ(AreaOf(DrawFrame(), Red), Middle);
}

TEST_F(Drawing, WhatACameraCannotSeeCostsNoDrawCall) {
    AddCamera().cullingMask = ~(1 << 5);
    Frames();
    // A frame with nothing in it may cost calls too, so the later count is compared with this one
    // and not with zero.
    const int forNothing = Graphics::DrawCallCount();

    // Each box has a reason of its own to be left out: a masked layer, being disabled, no sprite,
    // a material that was given nothing, a place one pixel beyond the right edge, and depths of
    // -20, 2000 and NaN.
    AddBox(Middle, Red).GetSceneObject().SetLayer(5);
    AddBox(Middle, Red).SetEnabled(false);
    AddBox(Middle, Red).sprite = nullptr;
    AddBox(Middle, Red).SetSharedMaterial(&Create<Material>());
    AddBox({65, 0, 8, 8}, Red);
    for (const float z : {-20.0f, 2000.0f, std::nanf("")}) AddBox(Middle, Red).GetTransform().SetPosition({32, 24, z});
    Frames();
    EXPECT_EQ(Graphics::DrawCallCount(), forNothing);

    // Culling must not take what is partly in view: of 30 by 30 pixels from (62, 46) a corner of 2
    // by 2 is on the screen.
    AddBox({62, 46, 30, 30}, Red);
    EXPECT_EQ(AreaOf(DrawFrame(), Red), (Rect{62, 46, 2, 2}));
}

TEST_F(Drawing, BatchedInstancedAndSingleDrawsGiveTheSamePixels) {
    AddCamera();
    Sprite& sprite = Create<Sprite>(Create<Texture>(Stripes({White, Yellow})), Rect{0, 0, 2, 1}, Vector2(0.5f), 2.0f);
    for (float i = 0; i < 10; ++i) {
        // Neighbours overlap, 5 and 3 pixels apart, and are translucent, so a wrong order of
        // blending shows in the pixels.
        SpriteRenderer& box = AddBox({5 * i, 3 * i, 12, 20}, {1, i / 10, 1, 0.6f});
        box.sprite = sprite;
        box.GetTransform().SetEulerAngles({0, 0, 90 * i});
    }

    auto& settings = dynamic_cast<VEXA::Render::CustomRenderPipelineAsset&>(*Graphics::PipelineAsset());
    const auto draw = [&](bool batching, bool instancing, bool sharedSetUp) {
        settings.dynamicBatching = batching;
        settings.instancing = instancing;
        settings.srpBatch = sharedSetUp;
        Graphics::SelectPipeline(&settings);
        // Drawn in a statement of its own, because the arguments of pair may be evaluated in
        // either order and the count belongs to this frame.
        Bitmap picture = DrawFrame();
        return std::pair(std::move(picture), Graphics::DrawCallCount() - 1); // less the copy to the screen
    };
    const auto [single, calls] = draw(false, false, false);
    EXPECT_EQ(calls, 10);
    EXPECT_LT(CountPixels(single, Black), ScreenWidth * ScreenHeight - 500);
    EXPECT_TRUE(draw(false, false, true) == std::pair(single, 10));
    EXPECT_TRUE(draw(true, false, true) == std::pair(single, 1));
    EXPECT_TRUE(draw(false, true, true) == std::pair(single, 1));
}

TEST_F(Drawing, MaterialsThatDifferOnlyInValuesTakenPerDrawAreJoinedAndKeepTheirOwnValues) {
    // The properties named in "perDraw" reach the shader through v_perDraw and not as uniforms, so
    // materials that differ in them can share a call; _Blue is a uniform and cannot vary within
    // one.
    Author("Resources/Shaders/Probe.glsl", R"(/* {
        "queue": 3000, "perDraw": ["_Red", "_Green"], "properties": {"_Red": 0, "_Green": 0, "_Blue": 0},
        "passes": [{"tag": "SRPUnlit"}]
    } */
    uniform float _Blue;
    vec4 Fragment() { return vec4(v_perDraw.x, v_perDraw.y, _Blue, 1.0); })");
    Start();
    AddCamera();
    Sprite& sprite = Create<Sprite>(Texture::White(), Rect{0, 0, 1, 1}, Vector2(0.5f), 1.0f);
    int order = 0;
    const auto add = [&](Rect area, std::initializer_list<std::pair<std::string_view, float>> values) {
        Material& material = MakeMaterial("Probe");
        for (const auto& [name, value] : values) material.SetFloat(name, value);
        SpriteRenderer& box = AddBox(area, White, &material);
        box.sprite = sprite;
        box.SetSortingOrder(order++);
    };
    // One after the other; the last differs from the others in a uniform.
    add({0, 0, 8, 8}, {{"_Red", 1}});
    add({10, 0, 8, 8}, {{"_Green", 1}});
    add({20, 0, 8, 8}, {{"_Red", 1}, {"_Green", 0.5f}});
    add({30, 0, 8, 8}, {{"_Green", 1}, {"_Blue", 1}});

    auto& settings = dynamic_cast<VEXA::Render::CustomRenderPipelineAsset&>(*Graphics::PipelineAsset());
    // Joined, the first three boxes take one call and the last, with its own _Blue, a second.
    const struct {
        bool batching, instancing;
        int calls;
    } cases[] = {{false, false, 4}, {true, false, 2}, {false, true, 2}};
    for (const auto& [batching, instancing, calls] : cases) {
        SCOPED_TRACE(testing::Message() << "batching " << batching << ", instancing " << instancing);
        settings.dynamicBatching = batching;
        settings.instancing = instancing;
        Graphics::SelectPipeline(&settings);
        const Bitmap picture = DrawFrame();
        EXPECT_EQ(Graphics::DrawCallCount() - 1, calls); // less the copy to the screen
        EXPECT_THAT(picture.At(4, 4), IsColor(Red));
        // A joined call that used the first material's values throughout would paint this one red.
        EXPECT_THAT(picture.At(14, 4), IsColor(Green));
        EXPECT_THAT(picture.At(24, 4), IsColor({1, 0.5f, 0}));
        EXPECT_THAT(picture.At(34, 4), IsColor({0, 1, 1}));
    }
}

TEST_F(Drawing, AUniformTakesTheNearestValueAndKeywordsChooseTheVariant) {
    Author("Resources/Shaders/Probe.glsl", R"(/* {
        "keywords": ["INVERT"], "properties": {"_Declared": 1, "_Picture": "#00f"}, "passes": [{"tag": "SRPUnlit"}]
    } */
    uniform float _Declared, _Undeclared;
    uniform sampler2D _Picture;
    vec4 Fragment() {
        vec3 color = vec3(_Declared, _Undeclared, texture(_Picture, v_uv.xy).b);
    #ifdef INVERT
        color = 1.0 - color;
    #endif
        return vec4(color, 1.0);
    })");
    Start();
    AddCamera();
    Material& material = MakeMaterial("Probe");
    SpriteRenderer& box = AddBox(Middle, White, &material);
    AddBox({0, 0, 4, 4}, White, &material);

    Graphics::GlobalProperties().SetFloat("_Declared", 0);
    Graphics::GlobalProperties().SetFloat("_Undeclared", 0.5f);
    // The material declares _Declared as 1, which beats the global 0; _Undeclared has just the
    // global 0.5; blue comes from the default picture.
    EXPECT_THAT(DrawMiddle(), IsColor({1, 0.5f, 1}));

    EXPECT_TRUE(material.HasProperty("_Declared"));
    EXPECT_FALSE(material.HasProperty("_Undeclared"));
    material.SetFloat("_Undeclared", 0.25f);
    material.SetTexture("_Picture", &Texture::Solid(Black));
    EXPECT_TRUE(material.HasProperty("_Undeclared"));
    // A renderer's own properties beat the material's, for that renderer alone: this box shows 1,
    // the corner box the material's 0.25, and the global 0.5 shows in neither.
    box.Properties().SetFloat("_Undeclared", 1);
    EXPECT_THAT(DrawMiddle(), IsColor({1, 1, 0}));
    EXPECT_THAT(PixelAt(1, 1), IsColor({1, 0.25f, 0}));

    material.SetKeyword("INVERT", true);
    // Inverted, (1, 1, 0) becomes (0, 0, 1). The global keyword further down does the same while
    // the material's is switched off.
    EXPECT_THAT(DrawMiddle(), IsColor(Blue));
    material.SetKeyword("INVERT", false);
    EXPECT_THAT(DrawMiddle(), IsColor(Yellow));
    Graphics::GlobalKeywords().Set("INVERT", true);
    EXPECT_THAT(DrawMiddle(), IsColor(Blue));
}

TEST_F(Drawing, AnOwnMaterialIsCopiedOnceAndLivesAsLongAsARendererHasIt) {
    AddCamera();
    Material& shared = Paint(Green);
    SpriteRenderer& box = AddBox(Middle, White, &shared);
    const Handle<Material> own = box.OwnMaterial();
    // The first call makes a copy and puts it in the renderer, so SharedMaterial gives the copy
    // from then on.
    EXPECT_NE(own, &shared);
    EXPECT_EQ(own, box.OwnMaterial());
    EXPECT_EQ(own, box.SharedMaterial());
    own->SetMainColor(Red);
    EXPECT_EQ(shared.MainColor(), Green);

    // Between this line and the next no renderer has the copy, yet it has to be there still to be
    // set again.
    box.SetSharedMaterial(&shared);
    box.SetSharedMaterial(own.Get());
    SceneObject& clone = box.GetSceneObject().Clone();
    box.GetSceneObject().DestroyNow();
    EXPECT_THAT(DrawMiddle(), IsColor(Red));

    // Asked for a material of its own, the clone gets a new copy and lets go of the first, which
    // had no other renderer left and so ends.
    const Handle<Material> ofClone = clone.GetComponent<Renderer>()->OwnMaterial();
    EXPECT_FALSE(own);
    clone.DestroyNow();
    EXPECT_FALSE(ofClone);
    EXPECT_TRUE(shared.IsAlive());
}

TEST_F(Drawing, EachSubMeshHasItsMaterialWhichChoosesTheSideThatIsLeftOut) {
    AddCamera();
    Material &red = Paint(Red), &green = Paint(Green);
    Mesh& mesh = MakeQuads({{0, 0, 8, 8}, Middle});
    mesh.MakeUnreadable();
    AddMesh(mesh, {red, green});
    EXPECT_EQ(AreaOf(DrawFrame(), Red), (Rect{0, 0, 8, 8}));

    // The quads turn their fronts to the camera, so leaving out fronts removes the red one, and
    // leaving out backs keeps the green.
    red.SetFloat("_Cull", static_cast<float>(CullMode::Front));
    green.SetFloat("_Cull", static_cast<float>(CullMode::Back));
    const Bitmap picture = DrawFrame();
    EXPECT_EQ(CountPixels(picture, Red), 0);
    EXPECT_EQ(AreaOf(picture, Green), Middle);
}

TEST_F(Drawing, AMeshThatIsRefusedStaysAsItWas) {
    AddCamera();
    Mesh& mesh = MakeQuads({Middle});
    AddMesh(mesh, {Paint(Red)});
    const auto refusal = [&](std::vector<VertexIndex> indices, std::vector<std::uint32_t> sizes = {}) {
        // Set gets three vertices, 0 to 2. The refusals below are for an index of 3, a count that
        // is no multiple of three, and sub-mesh sizes of 3 + 3 for three indices.
        return FailureOf([&] { mesh.Set(std::array<Vertex, 3>{}, indices, sizes); });
    };
    EXPECT_THAT(refusal({0, 1, 3}), HasSubstr("has no vertex 3"));
    EXPECT_THAT(refusal({0, 1}), HasSubstr("three indices"));
    EXPECT_THAT(refusal({0, 1, 2}, {3, 3}), HasSubstr("do not add up"));
    EXPECT_EQ(AreaOf(DrawFrame(), Red), Middle);

    const Mesh& other = MakeQuads({{2, 2, 4, 4}});
    mesh.Set(other.Vertices(), other.Indices());
    EXPECT_EQ(AreaOf(DrawFrame(), Red), (Rect{2, 2, 4, 4}));
}

class Layered final : public Drawable {
public:
    // Needs at least one call, so the list has to be filled before a frame is drawn.
    Bounds WorldBounds() const override { return calls.front().mesh->GetBounds(); }
    void AddDraws(DrawList& list) override {
        for (const DrawCall& call : calls) list.AddInOrder(call);
    }

    std::vector<DrawCall> calls;
};

TEST_F(Drawing, OrderedDrawsKeepTheirOrderWhateverTheirQueuesAndStayWithinTheirClip) {
    AddCamera();
    Mesh& mesh = MakeQuads({{0, 0, 40, 40}});
    Material &early = Paint(Green), &late = Paint(Red);
    // Sorted by queue, the red material would come last and hide the green; the list has it first.
    late.SetQueue(4000);
    auto& layered = SceneObject::Create("Layered").AddComponent<Layered>();
    layered.GetTransform().SetPosition({10, 0, 0});
    layered.calls = {{&mesh, mesh.AllTriangles(), &late},
                     {.mesh = &mesh, .triangles = mesh.AllTriangles(), .material = &early, .clip = Rect{4, 6, 8, 10}},
                     {.mesh = &mesh, .triangles = {3, 600}, .material = &early}};
    AddBox({56, 0, 4, 4}, Blue).SetSortingOrder(1);

    const Bitmap picture = DrawFrame();
    EXPECT_EQ(AreaOf(picture, Red), (Rect{10, 0, 40, 40}));
    // The clip goes along with the object: x 4 becomes 14 at position 10. The third call asks for
    // more than the mesh's six indices, and no green appears outside the clip.
    EXPECT_EQ(AreaOf(picture, Green), (Rect{14, 6, 8, 10}));
    EXPECT_EQ(AreaOf(picture, Blue), (Rect{56, 0, 4, 4}));
}

TEST_F(Drawing, AShaderThatDoesNotCompileIsReportedOnceAndDrawnInTheErrorColour) {
    Author("Resources/Shaders/Fine.inc", "float One() {\n    return 1.0;\n}");
    Author("Resources/Shaders/Faulty.glsl", R"(/* {"queue": 3000, "keywords": ["A"],
        "passes": [{"tag": "SRPUnlit", "blend": "Multiply"}]} */
#include "Fine.inc"
        vec4 Fragment() { return One() * misspelt; })");
    Start();
    AddCamera();
    Material& material = MakeMaterial("Faulty");
    AddBox(Middle, White, &material);
    Frames(2);
    // Another keyword asks for another variant, which fails as the first did but must not add a
    // second line to the log.
    material.SetKeyword("A", true);

    EXPECT_EQ(AreaOf(DrawFrame(), Magenta), Middle);
    // The misspelt name stands in the fourth line of Faulty.glsl, and the three lines of the
    // included file do not shift that number.
    EXPECT_THAT(log.Lines(), testing::ElementsAre(testing::ContainsRegex("'Faulty'.*0:4.*misspelt")));
    log.TakeErrors("Faulty");
}

TEST_F(Drawing, ACamerasConversionsAgreeWithItsPicture) {
    Camera& camera = AddCamera();
    camera.GetTransform().SetEulerAngles({10, -20, 0});
    Transform& dot = AddBox({0, 0, 1, 1}, Red).GetTransform();
    dot.SetRotation(camera.GetTransform().Rotation());

    for (const bool orthographic : {true, false}) {
        camera.orthographic = orthographic;
        const Vector3 onScreen(50, 10, 20);
        const Vector3 world = camera.ScreenToWorld(onScreen);
        EXPECT_LT(glm::distance(camera.WorldToScreen(world), onScreen), 1e-3f);

        const Ray ray = camera.RayThrough(onScreen);
        EXPECT_LT(glm::distance(glm::normalize(world - ray.origin), ray.direction), 1e-4f);

        dot.SetPosition(world);
        // HalfSizeAt gives the world height of 24 pixels, half the screen; a sixth of it is 4
        // pixels, so the square spans 48 to 52 and 8 to 12 about the point (50, 10).
        dot.SetLocalScale(Vector3(camera.HalfSizeAt(onScreen.z).y / 6));
        EXPECT_EQ(AreaOf(DrawFrame(), Red), (Rect{48, 8, 4, 4})) << orthographic;
    }
}

TEST_F(Drawing, ATextureCanBeChangedInPartBeforeAndAfterItsFirstUse) {
    AddCamera();
    Texture& texture = Create<Texture>(Bitmap(4, 4, Pixel::Of(Blue)));
    texture.filter = TextureFilter::Point;
    // Four texels over 40 units make ten pixels a texel, so texel (0, 3) is drawn at (0, 30).
    AddBox({0, 0, 40, 40}, White).sprite = Create<Sprite>(texture, Rect{0, 0, 4, 4}, Vector2(0.5f), 4.0f);

    texture.Update(0, 3, Stripes({Red}));
    Frames();
    texture.Update(2, 1, Stripes({Green, Green}));
    const Bitmap picture = DrawFrame();
    EXPECT_EQ(AreaOf(picture, Red), (Rect{0, 30, 10, 10}));
    EXPECT_EQ(AreaOf(picture, Green), (Rect{20, 10, 20, 10}));
    EXPECT_EQ(AreaOf(texture.Read(), Green), (Rect{2, 1, 2, 1}));
    EXPECT_THAT(FailureOf([&] { texture.Update(3, 0, Stripes({Red, Red})); }), HasSubstr("do not fit"));
}

TEST_F(Drawing, CommandsCopyBetweenTargetsOfEveryFormat) {
    Texture& source = Create<Texture>(Stripes({Red, {0, 0.5f, 1}}));
    source.filter = TextureFilter::Point;
    for (const TargetFormat format : {TargetFormat::Default, TargetFormat::Rgb565, TargetFormat::PackedFloat}) {
        RenderTarget& result = RenderTarget::Borrow({8, 2, format});
        CommandBuffer commands;
        commands.ReleaseTarget("_NeverRequested");
        commands.RequestTarget("_Step", {4, 4, format, TextureFilter::Point});
        commands.Copy(source, PropertyId("_Step"));
        commands.Copy(PropertyId("_Step"), result);
        commands.ReleaseTarget("_Step");
        // _Step is released by now, so the green clear must not reach the result that is read
        // below.
        commands.SetTarget(PropertyId("_Step"));
        commands.ClearTargets(Green, true);
        Graphics::Execute(commands);

        EXPECT_EQ(AreaOf(result.Read(), Red), (Rect{0, 0, 4, 2}));
        EXPECT_EQ(AreaOf(result.Read(), {0, 0.5f, 1}), (Rect{4, 0, 4, 2}));
    }
}

TEST_F(Drawing, ABorrowedTargetIsLentToOneAtATimeAndGoesWhenNobodyWantsIt) {
    const Handle<RenderTarget> first = RenderTarget::Borrow({8, 8});
    first->GiveBack();
    // Giving back twice must count once: the target is lent again below, and the request after
    // that gets a different one.
    first->GiveBack();
    EXPECT_NE(first, &RenderTarget::Borrow({8, 8, TargetFormat::Depth}));
    EXPECT_EQ(first, &RenderTarget::Borrow({8, 8}));
    const Handle<RenderTarget> second = RenderTarget::Borrow({8, 8});
    EXPECT_NE(first, second);

    second->GiveBack();
    // A second without a borrower ends the target that was given back; the one still lent stays.
    Seconds(1);
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
}

TEST_F(Drawing, AScriptBuildsAndChangesWhatIsDrawn) {
    AddCamera();
    // Red from the script's own material plus the green of _AddColor gives the yellow below. The
    // layer NearScene puts the mesh above the blue box in spite of that box's order of 100.
    LuaEnvironment().DoString(R"(
        local Engine = Host.Engine
        local mesh = Engine.Mesh()
        mesh:Set{positions = {{16, 12, 0}, {16, 36, 0}, {48, 36, 0}, {48, 12, 0}}, triangles = {0, 1, 2, 2, 3, 0}}
        assert(not pcall(mesh.Set, mesh, {positions = {{0, 0, 0}}, triangles = {0, 0, 1}}))

        local object = Engine.SceneObject("Scripted")
        object:AddComponent(Engine.MeshSource).mesh = mesh
        local renderer = object:AddComponent(Engine.MeshRenderer)
        renderer.sharedMaterial = Engine.Material(Engine.Shader.Find("VEXA/Transparent"))
        renderer.ownMaterial.mainColor = "#ff0000"
        renderer.properties:SetColor("_AddColor", Engine.Color(0, 1, 0))
        renderer.sortingLayer = Host.Layers.SortingLayer.NearScene
        assert(renderer.sortingLayerName == "NearScene")
        assert(Engine.Camera.main:WorldToScreen(renderer.bounds.center).x == Engine.Screen.width / 2))");
    AddBox(Middle, Blue).SetSortingOrder(100);
    EXPECT_EQ(AreaOf(DrawFrame(), Yellow), Middle);
}

TEST_F(Drawing, ASteadyFrameDoesNotAllocate) {
    AddCamera();
    AddBox(Middle, White, &MakeMaterial("VEXA/Lit")).Properties().SetFloat("_Cutoff", 0.1f);
    Transform& moving = AddBox(Middle, Red).GetTransform();
    for (int i = 0; i < 20; ++i) AddBox(Middle, Green).sprite = moving.GetComponent<SpriteRenderer>()->sprite;
    // These frames let buffers and caches reach their size; the count below is for a scene that
    // has settled, though one box has just moved.
    Frames(3);
    moving.SetPosition({20, 20, 1});
    EXPECT_EQ(AllocationsOf([&] { Frames(3); }), 0u);
}

} // namespace
} // namespace Test
