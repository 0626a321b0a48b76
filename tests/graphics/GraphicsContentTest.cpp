#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/Resources.h"
#include "engine/base/io/Files.h"
#include "support/GraphicsTest.h"

#include <SDL_image.h>

namespace Test {
namespace {

using namespace Engine;
using namespace Colors;
using namespace std::string_view_literals;
using testing::HasSubstr;

/// Red and green above, blue and nothing below.
Bitmap Quarters() {
    Bitmap picture(2, 2);
    picture.Paste(0, 1, Stripes({Red, Green}));
    picture.Paste(0, 0, Stripes({Blue}));
    return picture;
}

TEST(Bitmap, DecodesThreeKindsOfFileAndNothingElse) {
    const Bytes png = Quarters().EncodePng();
    EXPECT_EQ(Bitmap::Decode(png), Quarters());

    // Two pixels, one over the other: red, and the colour that is marked as transparent.
    const Bitmap gif = Bitmap::Decode("GIF89a\1\0\2\0\x80\0\0\xff\0\0\0\0\xff!\xf9\4\1\0\0\1\0"
                                      ",\0\0\0\0\1\0\2\0\0\2\2\x44\x0a\0;"sv);
    EXPECT_EQ(gif.At(0, 1), Pixel::Of(Red));
    EXPECT_EQ(gif.At(0, 0).a, 0);

    const TempFolder folder;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 24, SDL_PIXELFORMAT_RGB24);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 255, 255, 0));
    IMG_SaveJPG(surface, (folder / "jpeg").c_str(), 95);
    SDL_SaveBMP(surface, (folder / "bmp").c_str());
    SDL_FreeSurface(surface);
    EXPECT_EQ(CountPixels(Bitmap::Decode(Files::Read(folder / "jpeg")), Yellow), 64);

    for (const Bytes& unusable : {Bytes(), png.substr(0, 40), Files::Read(folder / "bmp")})
        EXPECT_THAT(FailureOf([&] { Bitmap::Decode(unusable); }), HasSubstr("the picture"));
}

using GraphicsContent = GraphicsTest;

TEST_F(GraphicsContent, ATemplateDrawsSpritesOfASheetAndAMeshWithItsMaterial) {
    Author("Resources/Sheet.png", Quarters().EncodePng());
    Author("Resources/Sheet.png.json", R"({"filter": "Point", "pixelsPerUnit": 0.125, "sprites": {
        "upperRight": {"rect": [1, 0, 1, 1], "pivot": [0, 0]},
        "lowerLeft": {"rect": [0, 1, 1, 1], "border": [1, 2, 3, 4]}}})");
    Author("Resources/Plain.png", Stripes({Yellow}).EncodePng());
    Author("Resources/Stage.json", R"([
        {"children": [
            {"components": [{"$type": "Engine.SpriteRenderer", "sprite": "Sheet.upperRight", "sortingLayer": "FarScene"}]},
            {"components": [{"$type": "Engine.Transform", "localPosition": [20, 20, 0]},
                            {"$type": "Engine.SpriteRenderer", "sprite": "Sheet.lowerLeft"}]},
            {"components": [{"$type": "Engine.MeshSource", "mesh": ".shard"},
                            {"$type": "Engine.MeshRenderer", "materials": [".paint"]}]}]},
        {"$type": "Engine.Mesh", "$name": "shard", "positions": [[0, 0, 0], [0, 200, 0], [200, 0, 0]],
         "triangles": [0, 1, 2]},
        {"$type": "Engine.Material", "$name": "paint", "shader": "Shaders/VEXA/Unlit",
         "properties": {"_MainTex": "Plain", "_Color": "#f0f"}}])");
    Start();
    AddCamera();
    Resources::Load<ObjectTemplate>("Stage")->Instantiate();

    const Bitmap picture = DrawFrame();
    EXPECT_EQ(AreaOf(picture, Green), (Rect{0, 0, 8, 8}));
    EXPECT_EQ(AreaOf(picture, Blue), (Rect{16, 16, 8, 8}));
    EXPECT_EQ(CountPixels(picture, Red), ScreenWidth * ScreenHeight - 128);
    EXPECT_EQ(Resources::Load<Sprite>("Sheet.lowerLeft")->Border(), Vector4(1, 2, 3, 4));
    EXPECT_EQ(Resources::Load<Sprite>("Plain")->GetTexture(), Resources::Load<Texture>("Plain"));
}

TEST(GraphicsPacking, RefusesFaultyFilesAndSaysWhy) {
    const struct {
        const char *file, *text, *complaint;
    } cases[] = {
        {"Other.png", "not a picture", "no PNG, JPEG or GIF"},
        {"Sheet.png.json", R"({"sprites": {"a": {"rect": [1, 1, 2, 1]}}})", "within the picture's 2 by 2"},
        {"Sheet.png.json", R"({"pivit": [0, 0]})", "pivit: Engine.Sprite has no such field"},
        {"Sheet.png.json", R"({"pixelsPerUnit": 0})", "0 pixels per unit"},
        {"A.json", R"({"$type": "Engine.Texture", "storedWidth": 4, "storedHeight": 4})", "are not 4 by 4"},
        {"A.json", R"({"$type": "Engine.Mesh", "positions": [[0, 0, 0]], "triangles": [0, 0, 1]})", "no vertex 1"},
        {"A.json", R"({"$type": "Engine.Material", "properties": {"_MainTex": "Shet"}})", "properties._MainTex"},
        {"A.json", R"({"components": [{"$type": "Engine.MeshRenderer", "sortingLayer": "Mid"}]})", "sorting layer"},
        {"A.glsl", "vec4 Fragment() {}", "must begin with a comment"},
        {"A.glsl", "/* {} */", "at least one pass"},
        {"A.glsl", "/* {} */\n#include \"A.glsl\"", "includes itself"},
    };
    for (const auto& [file, text, complaint] : cases) {
        const EngineRig rig;
        rig.Author("Resources/Sheet.png", Quarters().EncodePng());
        rig.Author(std::string("Resources/") + file, text);
        EXPECT_THAT(FailureOf([&] { rig.Pack(); }), HasSubstr(complaint));
    }
}

} // namespace
} // namespace Test
