/*
 * Answers size queries from a list of entries, through a map from path to list position that the
 * first query fills.
 */
#include "ui/graphics/TextureMetrics.h"

#include "engine/base/types/Type.h"

namespace VEXA::UI {

using namespace Engine;

ENGINE_REGISTER(TextureMetricsEntry);
ENGINE_REGISTER(TextureMetrics);

void TextureMetricsEntry::Describe(Type<TextureMetricsEntry>& type) {
    type.Field("path", &TextureMetricsEntry::path)
        .Field("width", &TextureMetricsEntry::width)
        .Field("height", &TextureMetricsEntry::height);
}

void TextureMetrics::Describe(Type<TextureMetrics>& type) {
    type.Base<Engine::Asset>()
        .PrivateField("m_entries", &TextureMetrics::m_entries)
        .Method("GetTextureMetrics(path)", &TextureMetrics::GetTextureMetrics);
}

std::optional<TextureMetricsEntry> TextureMetrics::GetTextureMetrics(const std::string& path) {
    // Later entries overwrite earlier ones of the same path. Once filled the map is not refreshed,
    // so the entries must be complete before the first query.
    if (m_lookup.empty())
        for (std::size_t i = 0; i < m_entries.size(); ++i) m_lookup[m_entries[i].path] = i;
    const auto found = m_lookup.find(path);
    return found == m_lookup.end() ? std::nullopt : std::optional(m_entries[found->second]);
}

} // namespace VEXA::UI
