#pragma once

#include "engine/canvas/text/RichTextHooks.h"

namespace VEXA::Asset {

/// Takes the names in a rich label's tags for reference paths, and loads them with the label as the retainer.
/// Without an asset manager it gives none.
class ScrivExternalLoader final : public Engine::RichTextLoader {
public:
    Engine::Sprite* LoadSprite(std::string_view assetName, Engine::RichLabel& text) override;
    Engine::Font* LoadFont(std::string_view assetName, Engine::RichLabel& text) override;
    Engine::ColorGradient* LoadColorGradient(std::string_view assetName, Engine::RichLabel& text) override;
    Engine::Material* LoadMaterial(std::string_view assetName, Engine::RichLabel& text) override;
};

} // namespace VEXA::Asset
