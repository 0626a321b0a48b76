/*
 * Packs rasterized glyphs into one square texture and remembers where each lies. A glyph asked for
 * the first time is rasterized, given a place on a shelf of its height and copied in; later
 * requests are answered from the map. When no shelf has room, the whole atlas is emptied,
 * sometimes enlarged, and all meshes are marked dirty, since the rectangles handed out before no
 * longer hold.
 */
#include "engine/canvas/text/GlyphAtlas.h"

#include "engine/base/Time.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/graphics/Texture.h"

#include <bit>

namespace Engine {
namespace {

constexpr int FirstSide = 512;

/// Up to here it grows whenever it is full; beyond, only when the glyphs of one frame do not fit.
constexpr int UsualSide = 1024;
constexpr int LargestSide = 4096;

/// Clear pixels around each glyph, so that scaled text takes nothing from a neighbour.
constexpr int Margin = 1;
constexpr Pixel Clear{255, 255, 255, 0};

} // namespace

GlyphAtlas::GlyphAtlas() : m_texture(Create<Texture>()) {
    m_texture->SetName("Glyphs");
    Begin(FirstSide);
}

Texture& GlyphAtlas::GetTexture() const {
    return *m_texture;
}

GlyphAtlas::Entry GlyphAtlas::Find(const Font::Glyph& glyph, int pixelSize, int phase) {
    const Key key{glyph.font.Id(), glyph.index, static_cast<std::uint16_t>(pixelSize),
                  static_cast<std::uint16_t>(phase)};
    if (const auto known = m_entries.find(key); known != m_entries.end()) return known->second;
    // Stored only after the insertion, because that may empty the map to make room. Empty entries
    // are kept too, so a blank glyph is not rasterized at each request.
    const Entry entry = Insert(glyph.font->Rasterize(glyph.index, pixelSize, static_cast<float>(phase) / Phases));
    return m_entries[key] = entry;
}

std::size_t GlyphAtlas::KeyHash::operator()(const Key& key) const {
    // With a phase below 3 and a size of at most 256, the fields take separate bits: the phase 0
    // and 1, the size 2 to 10, the index 12 and up.
    return key.font * 0x9E3779B97F4A7C15 + (std::size_t{key.index} << 12 | std::size_t{key.pixelSize} << 2 | key.phase);
}

GlyphAtlas::Entry GlyphAtlas::Insert(const Font::Bitmap& glyph) {
    const glm::ivec2 size = glm::ivec2(glyph.width, glyph.height) + 2 * Margin;
    // Whatever passes this limit fits into an emptied atlas of the usual side.
    if (glyph.width == 0 || std::max(size.x, size.y) > UsualSide) return {};
    std::optional<glm::ivec2> corner = Reserve(size.x, size.y);
    while (!corner && MakeRoom()) corner = Reserve(size.x, size.y);
    if (!corner) return {};

    // The rows are turned over: with a height of 10, row 0 goes to y 10 and row 9 to y 1.
    Bitmap patch(size.x, size.y, Clear);
    for (int row = 0; row < glyph.height; ++row)
        for (int x = 0; x < glyph.width; ++x)
            patch.At(Margin + x, Margin + glyph.height - 1 - row).a = glyph.pixels[row * glyph.pitch + x];
    m_texture->Update(corner->x, corner->y, patch);

    const Vector2 min(glyph.left - Margin, glyph.top - glyph.height - Margin);
    // Read after the place is reserved, as making room can change the side.
    const auto side = static_cast<float>(m_side);
    return {Rect::Between(min, min + Vector2(size)),
            Rect::Between(Vector2(*corner) / side, Vector2(*corner + size) / side)};
}

std::optional<glm::ivec2> GlyphAtlas::Reserve(int width, int height) {
    // Four heights to each doubling, so that large glyphs do not each begin a shelf of their own.
    const int step = std::max(static_cast<int>(std::bit_ceil(static_cast<unsigned>(height))) / 8, 2);
    // A height of 21 has a step of 4 and goes on a shelf of 24.
    const int shelfHeight = (height + step - 1) / step * step;
    for (Shelf& shelf : m_shelves)
        if (shelf.height == shelfHeight && shelf.used + width <= m_side)
            return glm::ivec2(std::exchange(shelf.used, shelf.used + width), shelf.y);

    const int top = m_shelves.empty() ? 0 : m_shelves.back().y + m_shelves.back().height;
    if (top + shelfHeight > m_side || width > m_side) return std::nullopt;
    m_shelves.push_back({top, shelfHeight, width});
    return glm::ivec2(0, top);
}

bool GlyphAtlas::MakeRoom() {
    // A second overflow within one frame means that its glyphs do not fit together, so the side
    // doubles, up to the largest.
    const bool isSecondTime = std::exchange(m_frameOfLastOverflow, Time::FrameCount()) == Time::FrameCount();
    if (isSecondTime && m_side == LargestSide) return false;
    Begin(isSecondTime || m_side < UsualSide ? m_side * 2 : m_side);
    CanvasSystem::MarkAllMeshesDirty();
    return true;
}

void GlyphAtlas::Begin(int side) {
    m_side = side;
    m_shelves.clear();
    m_entries.clear();
    m_texture->SetBitmap(Bitmap(side, side, Clear));
}

} // namespace Engine
