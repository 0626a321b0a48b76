#pragma once

#include "content/assets/AssetManager.h"

namespace VEXA::Asset {

/// For trying an asset that need not exist: failed loads are not logged while this lives, and are again afterwards.
class QuietLoads {
public:
    explicit QuietLoads(AssetManager& assets) : m_assets(assets) { assets.EnableOnAssetLoadFailedWarning = false; }
    QuietLoads(const QuietLoads&) = delete;
    ~QuietLoads() { m_assets.EnableOnAssetLoadFailedWarning = true; }

private:
    AssetManager& m_assets;
};

} // namespace VEXA::Asset
