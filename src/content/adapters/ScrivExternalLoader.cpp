/*
 * Answers a rich label's requests for sprites, fonts, colour gradients and materials by handing
 * each name on to AssetManager as it came. The four overrides differ only in the type they ask
 * for, and none keeps a record of what it loaded; the label is passed along each time.
 */
#include "content/adapters/ScrivExternalLoader.h"

#include "content/assets/AssetManager.h"
#include "engine/canvas/text/ColorGradient.h"
#include "engine/canvas/text/Font.h"
#include "engine/canvas/text/RichLabel.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Sprite.h"

namespace VEXA::Asset {

using namespace Engine;

Sprite* ScrivExternalLoader::LoadSprite(std::string_view assetName, RichLabel& text) {
    return AssetManager::LoadAssetForScriv<Sprite>(assetName, text);
}

Font* ScrivExternalLoader::LoadFont(std::string_view assetName, RichLabel& text) {
    return AssetManager::LoadAssetForScriv<Font>(assetName, text);
}

ColorGradient* ScrivExternalLoader::LoadColorGradient(std::string_view assetName, RichLabel& text) {
    return AssetManager::LoadAssetForScriv<ColorGradient>(assetName, text);
}

Material* ScrivExternalLoader::LoadMaterial(std::string_view assetName, RichLabel& text) {
    return AssetManager::LoadAssetForScriv<Material>(assetName, text);
}

} // namespace VEXA::Asset
