#include "engine/base/Error.h"
#include "engine/base/types/Convert.h"
#include "engine/graphics/values/Bitmap.h"
#include "pack/Importer.h"

namespace Pack {
namespace {

using namespace Engine;

bool IsTextureKey(std::string_view key) {
    return key == "filter" || key == "wrap";
}

const ValueMap& MapOf(const Value& document) {
    if (!document.AsMap()) throw Error("expected an object, got {}", document.Description());
    return *document.AsMap();
}

Value ListOf(int x, int y, int width, int height) {
    return Value::List({x, y, width, height});
}

/// Sheets are measured from the top left, as in a paint program; textures from the bottom left.
Value RectFromTop(const Value& given, const Bitmap& picture) {
    const auto numbers = given.Or<std::vector<int>>();
    if (numbers.size() != 4 || std::ranges::min(numbers) < 0 || numbers[2] > picture.Width() - numbers[0] ||
        numbers[3] > picture.Height() - numbers[1])
        throw Error("a sprite's \"rect\" must be [x, y, width, height] within the picture's {} by {} pixels",
                    picture.Width(), picture.Height());
    return ListOf(numbers[0], picture.Height() - numbers[1] - numbers[3], numbers[2], numbers[3]);
}

AssetRecord SpriteOf(std::string name, ValueMap fields, const Value& own, const Bitmap& picture) {
    for (const auto& [key, value] : MapOf(own)) fields[key] = key == "rect" ? RectFromTop(value, picture) : value;
    return {std::move(name), "Engine.Sprite", Value::Map(std::move(fields))};
}

/// The texture, decoded so that the client only has to copy it, and then its sprites: those of the settings'
/// "sprites", or else one of the whole picture. Keys that nothing here knows fail when the sprites are checked.
std::vector<AssetRecord> ImportImage(const SourceFile& file) {
    const Bitmap picture = Bitmap::Decode(file.Read());
    ValueMap texture{{"storedWidth", picture.Width()}, {"storedHeight", picture.Height()}};
    ValueMap everySprite{{"texture", "." + file.name}, {"rect", ListOf(0, 0, picture.Width(), picture.Height())}};
    Value sprites = Value::Map({{file.name, Value::Map({})}});
    if (!file.settings.IsNone()) {
        for (const auto& [key, value] : MapOf(file.settings)) {
            if (key == "sprites") sprites = value;
            else if (key == "rect") everySprite[key] = RectFromTop(value, picture);
            else (IsTextureKey(key) ? texture : everySprite)[key] = value;
        }
    }

    const auto pixels = picture.Pixels();
    std::vector<AssetRecord> assets{{file.name, "Engine.Texture", Value::Map(std::move(texture)),
                                     Bytes(reinterpret_cast<const char*>(pixels.data()), pixels.size_bytes())}};
    for (const auto& [name, own] : MapOf(sprites)) assets.push_back(SpriteOf(name, everySprite, own, picture));
    return assets;
}

const ImporterFor s_images({"png", "jpg", "jpeg", "gif"}, ImportImage);

} // namespace
} // namespace Pack
