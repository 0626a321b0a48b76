/*
 * Lays out and draws labels with a test font and checks the result in two ways: by the vertices of
 * the built mesh, four to a character, and by the colored pixels of a drawn frame. Character
 * counts and line breaks are read from the mesh, ink positions and sharpness from the picture.
 * Tests write the assets they need before the fixture starts the engine, then create labels on its
 * one canvas. The last test counts allocations and canvas work instead.
 */
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/layout/ContentFitter.h"
#include "engine/canvas/text/GlyphAtlas.h"
#include "engine/canvas/text/Label.h"
#include "engine/canvas/text/RichLabel.h"
#include "engine/canvas/text/RichTextHooks.h"
#include "engine/graphics/Material.h"
#include "support/CanvasSupport.h"
#include "support/GraphicsTest.h"
#include "support/common/Allocations.h"

namespace Test {
namespace {

using namespace Engine;
using namespace Colors;
using testing::ElementsAre;
using testing::HasSubstr;

class TextTest : public GraphicsTest {
protected:
    // Left empty so that a test can author its assets first and then call Begin, which starts the
    // engine.
    void SetUp() override {}

    void Begin(bool withChinese = false) {
        AuthorFont(*this, withChinese);
        Start();
        canvas = &NewCanvas();
    }

    template <class T>
    T& Write(std::string_view text, float size, Rect area = {0, 0, ScreenWidth, ScreenHeight}) {
        T& label = Place<T>(*canvas, area);
        label.SetText(text);
        label.SetFontSize(size);
        return label;
    }

    /// The lower left vertex of each character's quad.
    static std::vector<Vertex> CornersOf(Graphic& label) {
        // Blanks and line breaks have a quad as well, so the number of corners is the number of
        // characters laid out.
        MeshBuilder mesh;
        label.BuildMesh(mesh);
        std::vector<Vertex> corners;
        for (std::size_t i = 0; i < mesh.Vertices().size(); i += 4) corners.push_back(mesh.Vertices()[i]);
        return corners;
    }

    /// How many characters each line has.
    static std::vector<int> LinesOf(TextGraphic& label) {
        std::vector<int> lines;
        float top = INFINITY;
        for (const Vertex& corner : CornersOf(label)) {
            // A corner more than 0.7 of the font size below the first one of the line opens a new
            // line; at size 20 that is 14 units, more than letters of one line differ. The
            // infinite start makes the first corner open the first line.
            if (corner.position.y < top - label.FontSize() * 0.7f) lines.push_back(0), top = corner.position.y;
            ++lines.back();
        }
        return lines;
    }

    Canvas* canvas = nullptr;
};

TEST_F(TextTest, LinesBreakAtBlanksBetweenChineseCharactersAndWithinWordsThatAreTooLong) {
    Begin(true);
    // At size 20 a digit is 12.7 wide and a Chinese character 20.
    const std::pair<const char*, std::vector<int>> cases[] = {
        {"12 34 5678", {6, 4}},   {"1\n\n2", {2, 1, 1}},  {"12345678", {5, 3}},   {"1234     5", {9, 1}},
        {"勇者无畏前行", {3, 3}}, {"勇者无，畏", {2, 3}}, {"勇者（无畏", {2, 3}}, {"勇者1234", {2, 4}},
    };
    // In 70 units, five digits (63.5) or three Chinese characters (60) fit. Trailing blanks stay
    // on their line even past the edge, and a line break counts toward the line it ends. The comma
    // may not begin a line and the opening bracket may not end one, so both leave only two
    // characters on the first line.
    Label& label = Write<Label>("", 20, {0, 0, 70, 100});
    for (const auto& [text, lines] : cases) {
        label.SetText(text);
        EXPECT_EQ(LinesOf(label), lines) << text;
    }
    label.SetWraps(false);
    // The text is still that of the last case, whose six characters now stay on one line.
    EXPECT_THAT(LinesOf(label), ElementsAre(6));
    EXPECT_EQ(log.Take("no glyph"), 0);
}

TEST_F(TextTest, AFittedLabelTakesItsTextsSizeAndAlignmentPutsTheInkAtEachEdge) {
    Begin();
    Label& label = Write<Label>("H", 20);
    const auto inkAt = [&](Alignment alignment) { return label.SetAlignment(alignment), AreaOf(DrawFrame(), White); };
    const Rect topLeft = inkAt(Alignment::TopLeft);
    // The room left around one H. Centering moves the ink by half of it to the right and down, the
    // lower right corner by the whole.
    const Vector2 free = Vector2(ScreenWidth, ScreenHeight) - Vector2(15.04f, 23.28f);
    EXPECT_LT(glm::distance(topLeft.Min(), Vector2(2, 29)), 1.5f);
    EXPECT_LT(glm::distance(inkAt(Alignment::Center).Min(), topLeft.Min() + free * Vector2(0.5f, -0.5f)), 1.5f);
    EXPECT_LT(glm::distance(inkAt(Alignment::BottomRight).Min(), topLeft.Min() + free * Vector2(1, -1)), 1.5f);

    auto& fitter = label.GetSceneObject().AddComponent<ContentFitter>();
    for (const Axis axis : BothAxes) fitter.SetFit(axis, ContentFitter::Fit::Preferred);
    Frames();
    // Changed only after a first fit, so the fitter has to follow the new text: three H and a
    // blank wide, 3 * 15.04 + 6.36 = 51.48, and two lines high, 46.56.
    label.SetText("HH H\nH");
    Frames();
    EXPECT_THAT(LinesOf(label), ElementsAre(5, 1));
    EXPECT_LT(glm::distance(label.Rectangle().Size(), Vector2(3 * 15.04f + 6.36f, 2 * 23.28f)), 0.1f);
}

TEST_F(TextTest, GlyphsAreDrawnAtTheScreensResolutionWhereverTheLabelLies) {
    Begin();
    Label& label = Write<Label>("HE", 30, {});
    label.Rectangle().FillParent();
    const int sharp = CountPixels(DrawFrame(), White);
    ASSERT_GT(sharp, 100);

    // Fractions of a pixel must not blur the glyphs, so the count of fully white pixels stays the
    // same.
    label.Rectangle().SetAnchoredPosition({0.37f, 0.5f});
    EXPECT_EQ(CountPixels(DrawFrame(), White), sharp);
    label.SetFontSize(10);
    Frames();
    // A reference height of a third of the screen scales by 3, so size 10 is drawn with 30 pixels,
    // as at the start.
    canvas->SetScaling(Canvas::Scaling::Height, {1, ScreenHeight / 3});
    EXPECT_EQ(CountPixels(DrawFrame(), White), sharp);
}

TEST_F(TextTest, TextStaysRightInTheFrameInWhichTheAtlasFillsUp) {
    Begin();
    Write<Label>("Hg", 30);
    const Bitmap before = DrawFrame();
    // Lies far below the screen: its 52 letters in six sizes crowd the atlas without adding a
    // pixel to the picture.
    Label& filler = Write<Label>("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 0, {0, -90000, 10, 10});
    for (const float size : {100, 90, 80, 70, 110, 120}) {
        filler.SetFontSize(size);
        // Compares the very frame in which the new glyphs arrive, so the visible label may not
        // show a stale place in the atlas even once.
        EXPECT_TRUE(DrawFrame() == before) << size;
    }
    EXPECT_EQ(GlyphAtlas::Get().GetTexture().Width(), 1024);
}

TEST_F(TextTest, AMissingGlyphAndBrokenBytesShowABoxAndAFileThatIsNoFontFailsThePacking) {
    Begin();
    // The byte FF occurs in no valid UTF-8 text. Three boxes are drawn, but the character that is
    // missing twice is warned of once.
    Label& label = Write<Label>("勇勇\xFF", 20);
    EXPECT_GT(CountPixels(DrawFrame(), White, 100), 50);
    EXPECT_EQ(CornersOf(label).size(), 3);
    EXPECT_EQ(log.Take(LogChannel::Warning, "no glyph for U+52C7"), 1);

    Author("Resources/Broken.ttf", "not a font");
    EXPECT_THAT(FailureOf([&] { Pack(); }), HasSubstr("Broken.ttf"));
}

TEST_F(TextTest, WhatIsNoWellFormedTagShowsAsText) {
    Begin();
    const std::pair<const char*, std::size_t> cases[] = {
        {"<color=red>ab</color>", 2},
        {"<size=150%>a<voffset=-3>b", 2},
        {"a</color></size>b", 2},
        {"<link=\"a b\">c</link>", 1},
        {"<sprite=\"No\" name=\"such\">", 0},
        {"<font=None>a</font>", 1},
        {"1<2 <size=9>3>2", 7},
        {"<color=nope>", 12},
        {"<size=1e30>", 11},
        {"<size=nan>", 10},
        {"<size=-99>", 10},
        {"<color=\"red>", 12},
        {"<color=red", 10},
        {"<><//><=><b>", 12},
        {"<sprite=a b=c>", 14},
    };
    RichLabel& label = Write<RichLabel>("", 20);
    // The number is how many characters are left to show. A tag that is understood takes no room,
    // even if its asset is missing or nothing was open to close; one with a bad name, value or
    // quote is shown letter by letter, as <size=nan> with its 10 characters.
    for (const auto& [text, shown] : cases) {
        label.SetText(text);
        EXPECT_EQ(CornersOf(label).size(), shown) << text;
    }
    // The missing sprite and the missing font give one warning each.
    EXPECT_EQ(log.Take(LogChannel::Warning, "cannot be loaded"), 2);
}

TEST_F(TextTest, TagsNestAndOverlapAndLeaveTheLabelItsAlpha) {
    Begin();
    RichLabel& label = Write<RichLabel>("H<color=red>H<voffset=5><color=#00f>H</color>H</color>H</voffset>H", 20, {});
    label.SetColor({0, 1, 0, 0.5f});
    label.SetFaceColor({2, 2, 2});
    // The label's color times the face color of 2, with alpha 0.5 throughout: a tag replaces the
    // label's red, green and blue, but not its alpha.
    const Color own(0, 2, 0, 0.5f), red(2, 0, 0, 0.5f), blue(0, 0, 2, 0.5f);
    std::vector<std::pair<Color, float>> seen;
    for (const Vertex& corner : CornersOf(label))
        seen.emplace_back(corner.color, corner.position.y - CornersOf(label)[0].position.y);
    EXPECT_EQ(seen, (decltype(seen){{own, 0}, {red, 0}, {blue, 5}, {red, 5}, {own, 5}, {own, 0}}));
}

TEST_F(TextTest, SpritesAndLinksLieInTheLineAndAssetsComeThroughTheLoader) {
    // Gets the sheet and the sprite name joined by a dot, Atlas.coin, and answers with the
    // resource Coin.
    struct Loader final : RichTextLoader {
        Sprite* LoadSprite(std::string_view name, RichLabel& label) override {
            return RichTextLoader::LoadSprite(name == "Atlas.coin" ? "Coin" : "", label);
        }
    };
    Author("Resources/Coin.png", Stripes({Yellow, Yellow}).EncodePng());
    Author("Resources/Fire.json", R"({"$type": "Engine.ColorGradient", "top": "#f00", "bottom": "#f00"})");
    Author("Resources/Cold.json",
           R"({"$type": "Engine.Material", "shader": "Shaders/Canvas/Default", "properties": {"_Color": "#00f"}})");
    Begin();
    RichTextHooks::SetLoader(std::make_unique<Loader>());
    RichLabel& label = Write<RichLabel>(R"(<link="shop"><size=8><sprite="Atlas" name="coin"></size></link>)"
                                        R"(<gradient=Fire>H</gradient><link=help><material=Cold>H)",
                                        28);

    // Each part has a color of its own, by which the picture tells where it lies. At size 8 the
    // coin is 16 by 8, twice as wide as high.
    const Bitmap picture = DrawFrame();
    const auto linkOn = [&](Color color) { return label.LinkAt(AreaOf(picture, color).Center(), canvas->GetCamera()); };
    EXPECT_EQ(AreaOf(picture, Yellow).Size(), Vector2(16, 8));
    EXPECT_GT(AreaOf(picture, Red).x, AreaOf(picture, Yellow).Max().x);
    EXPECT_EQ(linkOn(Yellow), "shop");
    // The first link is closed before this H. The second one is never closed and reaches to the
    // end of the text.
    EXPECT_EQ(linkOn(Red), std::nullopt);
    EXPECT_EQ(linkOn(Blue), "help");
}

TEST_F(TextTest, AScreenAtRestCostsNothingAndACounterOnlyItsOwnMesh) {
    Begin();
    RichLabel* counter = nullptr;
    for (int i = 0; i < 12; ++i) {
        const Rect cell{16.0f * (i % 4), 16.0f * (i / 4), 16, 16};
        Place<Image>(*canvas, cell);
        counter = &Write<RichLabel>("0", 10, cell);
    }
    const auto count = [&] {
        for (const char* text : {"<color=red>1</color>", "<color=red>2</color>"}) counter->SetText(text), Frames();
    };
    // A first round brings the glyphs and buffers that these texts need, so that the later round,
    // with the same texts, can be held to no allocations.
    count();
    Frames(2);

    const CanvasSystem::Counters before = CanvasSystem::Work();
    EXPECT_EQ(AllocationsOf([&] { Frames(3); }), 0);
    EXPECT_EQ(CanvasSystem::Work(), before);
    // Twelve images and twelve labels alternate in the hierarchy, yet have to share a few draw
    // calls.
    EXPECT_LE(Graphics::DrawCallCount(), 4);
    EXPECT_EQ(AllocationsOf(count), 0);
    // Two changes of text cost two meshes, two placements and two batches; the other labels add
    // nothing.
    EXPECT_EQ(CanvasSystem::Work(),
              (CanvasSystem::Counters{before.meshesBuilt + 2, before.meshesPlaced + 2, before.batchesFilled + 2}));
}

} // namespace
} // namespace Test
