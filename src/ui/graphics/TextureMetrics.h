#pragma once

#include "engine/assets/Asset.h"

#include <optional>
#include <unordered_map>
#include <vector>

namespace VEXA::UI {

struct TextureMetricsEntry {
    std::string path;
    int width = 0;
    int height = 0;

    static void Describe(Engine::Type<TextureMetricsEntry>& type);
};

/// The sizes of textures by their paths, for laying out what has not been loaded yet.
class TextureMetrics final : public Engine::Asset {
public:
    /// The last entry of that path, or none.
    std::optional<TextureMetricsEntry> GetTextureMetrics(const std::string& path);

    static void Describe(Engine::Type<TextureMetrics>& type);

private:
    std::vector<TextureMetricsEntry> m_entries;

    /// Places in `m_entries`, from the first query on.
    std::unordered_map<std::string, std::size_t> m_lookup;
};

} // namespace VEXA::UI
