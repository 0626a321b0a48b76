#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/Resources.h"
#include "engine/canvas/events/EventSystem.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/text/Label.h"
#include "engine/graphics/Texture.h"
#include "engine/script/LuaEnvironment.h"
#include "support/CanvasSupport.h"
#include "support/GraphicsTest.h"
#include "ui/graphics/PolygonRawImage.h"
#include "ui/graphics/TextSpacing.h"
#include "ui/graphics/TextureMetrics.h"
#include "ui/graphics/TrailGraphic.h"
#include "ui/graphics/Triangulator.h"
#include "ui/graphics/UIHollowMask.h"
#include "ui/graphics/UIMaterialInstancier.h"

namespace Test {
namespace {

using namespace Engine;
using namespace Colors;
using namespace VEXA::UI;

class CustomGraphicsTest : public GraphicsTest {
protected:
    void SetUp() override { Restart(); }

    void Restart() {
        Start();
        canvas = &NewCanvas();
    }

    static Texture& RedThenGreen() {
        return Create<Texture>(Stripes({Red, Red, Red, Red, Green, Green, Green, Green}));
    }

    Canvas* canvas = nullptr;
};

TEST(Triangulator, CoversAnOutlineWithClockwiseTrianglesOrGivesUp) {
    const std::pair<std::vector<Vector2>, float> cases[] = {
        {{{0, 0}, {0, 10}, {10, 10}, {10, 0}}, 100},
        {{{0, 0}, {30, 0}, {30, 30}, {20, 30}, {20, 12}, {10, 12}, {10, 30}, {0, 30}}, 720},
        {{{0, 0}, {1, 1}, {2, 2}}, 0},
        {{{0, 0}, {NAN, 1}, {2, 0}}, 0},
        {{}, 0},
    };
    for (const auto& [points, area] : cases) {
        const std::vector<int> indices = Triangulator(points).Triangulate();
        float covered = 0;
        for (std::size_t i = 0; i < indices.size(); i += 3) {
            const float one = Triangulator({points[indices[i]], points[indices[i + 1]], points[indices[i + 2]]}).Area();
            EXPECT_LT(one, 0);
            covered -= one;
        }
        EXPECT_EQ(covered, area);
    }
}

TEST_F(CustomGraphicsTest, APolygonShowsItsPictureInPlaceWithinItsOutline) {
    auto& image = Place<PolygonRawImage>(*canvas, {0, 0, 64, 40});
    const LuaEnvironment lua;
    lua.Global().Set("image", image);
    lua.DoString(R"(image.m_vertices = {{-50, -50}, {50, -50}, {0, 50}}
        image.m_triangles = Host.VEXA.UI.Triangulator(image.m_vertices):Triangulate())");
    EXPECT_EQ(CountPixels(DrawFrame(), Black), ScreenWidth * ScreenHeight) << "it has no texture";

    image.SetTexture(&RedThenGreen());
    Frames();
    EXPECT_THAT(PixelAt(24, 5), IsColor(Red));
    EXPECT_THAT(PixelAt(40, 5), IsColor(Green));
    EXPECT_THAT(PixelAt(10, 30), IsColor(Black));
    lua.DoString("image:SetOffset(25, 0)");
    Frames();
    EXPECT_THAT(PixelAt(40, 5), IsColor(Red));

    EXPECT_THAT(FailureOf([&] { image.SetTriangles({0, 1}); }), testing::HasSubstr("whole number"));
    image.SetTriangles({0, 1, 3});
    EXPECT_EQ(CountPixels(DrawFrame(), Red), 0);
    EXPECT_EQ(log.TakeErrors("names vertex 3"), 1);
}

TEST_F(CustomGraphicsTest, AHollowMaskLeavesItsTargetInSightAndWithinReach) {
    auto& target = Place<Image>(*canvas, {10, 10, 20, 12});
    auto& mask = Place<UIHollowMask>(*canvas, {0, 0, ScreenWidth, ScreenHeight});
    mask.SetColor(Blue);
    mask.SetTarget(&target.Rectangle());
    const Bitmap picture = DrawFrame();
    EXPECT_EQ(AreaOf(picture, White), (Rect{10, 10, 20, 12}));
    EXPECT_EQ(CountPixels(picture, Blue), ScreenWidth * ScreenHeight - 20 * 12);
    EXPECT_EQ(EventSystem::Raycast({15, 15}), &target);

    target.Rectangle().SetOffsets({40, 30}, {50, 40});
    EXPECT_EQ(CountPixels(DrawFrame(), White), 0);
    EXPECT_EQ(EventSystem::Raycast({15, 15}), &mask);
    mask.Refresh();
    EXPECT_EQ(AreaOf(DrawFrame(), White), (Rect{40, 30, 10, 10}));
    mask.SetTarget(nullptr);
    EXPECT_EQ(CountPixels(DrawFrame(), Blue), ScreenWidth * ScreenHeight);
    EXPECT_EQ(EventSystem::Raycast({45, 35}), &mask);
}

TEST_F(CustomGraphicsTest, ATrailStretchesItsTextureOverThePointsThatAreLeft) {
    auto& trail = Place<TrailGraphic>(*canvas, {0, 24, 0, 0});
    trail.SetTexture(&RedThenGreen());
    trail.AddNode({0, 0}), trail.AddNode({0, 0});
    EXPECT_EQ(CountPixels(DrawFrame(), Black), ScreenWidth * ScreenHeight);

    Seconds(0.2);
    for (const float x : {32.0f, 32.0f, 64.0f}) trail.AddNode({x, 0});
    const Bitmap picture = DrawFrame();
    EXPECT_EQ(CountPixels(picture, Black), ScreenWidth * (ScreenHeight - 40));
    EXPECT_THAT(PixelAt(40, 24), IsColor(Green));
    Seconds(0.1);
    EXPECT_THAT(PixelAt(20, 24), IsColor(Black));
    EXPECT_THAT(PixelAt(40, 24), IsColor(Red));
    Seconds(0.3);
    EXPECT_THAT(PixelAt(40, 24), IsColor(Black));
}

TEST_F(CustomGraphicsTest, AuthoredMeshesMaterialsColoursAndMetricsTakeEffect) {
    AuthorFont(*this);
    Author("Resources/Shard.json", R"([{"$type": "Engine.Mesh", "positions": [[0, 0, 0], [0, 20, 0], [20, 0, 0]],
        "colors": ["red", "red", "red"], "triangles": [0, 1, 2]}])");
    Author("Resources/Sizes.json", R"({"$type": "VEXA.UI.TextureMetrics", "m_entries": [
        {"path": "Map", "width": 1, "height": 2}, {"path": "Map", "width": 3, "height": 4}]})");
    Author("Resources/Panel.json", R"({"components": [{"$type": "Engine.RectangleTransform"},
        {"$type": "Engine.MeshSource", "mesh": "Shard"}, {"$type": "Engine.MeshRenderer"}, {"$type": "VEXA.UI.UIMesh"},
        {"$type": "VEXA.UI.UIMaterialInstancier", "m_target": "#"}],
        "children": [{"components": [{"$type": "Engine.RectangleTransform", "anchoredPosition": [-16, 0]},
            {"$type": "Engine.RichLabel", "text": "H", "fontSize": 40, "color": [0, 0.25, 0, 1]},
            {"$type": "VEXA.UI.ScrivTextFaceColorHdr", "m_hdrColor": [1, 4, 1, 1]}]}]})");
    Restart();
    SceneObject& panel = Resources::Load<ObjectTemplate>("Panel")->Instantiate(&canvas->GetTransform());
    const Bitmap picture = DrawFrame();
    EXPECT_NEAR(CountPixels(picture, Red), 200, 15);
    EXPECT_GT(CountPixels(picture, Green), 50);
    EXPECT_FALSE(panel.GetComponent<Renderer>()->IsEnabled());

    const Handle<Material> own = panel.GetComponent<Graphic>()->GetMaterial();
    EXPECT_NE(own, &Place<Image>(*canvas, {}).GetMaterial());
    panel.SetActive(false), panel.SetActive(true);
    EXPECT_EQ(own, &panel.GetComponent<Graphic>()->GetMaterial());

    auto* metrics = Resources::Load<TextureMetrics>("Sizes");
    EXPECT_EQ(metrics->GetTextureMetrics("Map")->width, 3);
    EXPECT_FALSE(metrics->GetTextureMetrics("Sea"));
}

TEST_F(CustomGraphicsTest, LettersSpreadAwayFromTheSideOfTheAlignment) {
    AuthorFont(*this);
    Restart();
    auto& label = Place<Label>(*canvas, {0, 0, ScreenWidth, ScreenHeight});
    auto& spacing = label.GetSceneObject().AddComponent<TextSpacing>();
    label.SetFontSize(10);
    label.SetText("aéc\nde");
    spacing.SetSpacing(10);
    const std::pair<Alignment, std::vector<float>> cases[] = {{Alignment::TopLeft, {0, 10, 20, 30, 0, 10}},
                                                              {Alignment::Center, {-10, 0, 10, 20, -5, 5}},
                                                              {Alignment::Right, {-20, -10, 0, 10, -10, 0}}};
    for (const auto& [alignment, expected] : cases) {
        label.SetAlignment(alignment);
        MeshBuilder plain, spaced;
        label.BuildMesh(plain), label.BuildMesh(spaced), spacing.ModifyMesh(spaced);
        ASSERT_EQ(spaced.Vertices().size(), expected.size() * 4);
        for (std::size_t i = 0; i < spaced.Vertices().size(); ++i)
            EXPECT_NEAR(spaced.Vertices()[i].position.x - plain.Vertices()[i].position.x, expected[i / 4], 0.001);
    }
    Place<Image>(*canvas, {0, 0, 5, 5}).GetSceneObject().AddComponent<TextSpacing>();
    Frames();
    EXPECT_EQ(log.TakeErrors("Missing Text component"), 1);
}

} // namespace
} // namespace Test
