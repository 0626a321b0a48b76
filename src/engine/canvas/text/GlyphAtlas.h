#pragma once

#include "engine/base/Math.h"
#include "engine/base/Service.h"
#include "engine/canvas/text/Font.h"

namespace Engine {

class Texture;

/// The one texture that holds the glyphs of all fonts, each drawn at the size that it has on the screen.
/// When it is full it begins anew, larger if need be, and has every graphic's mesh rebuilt.
class GlyphAtlas final : public Service {
public:
    /// Glyphs can be had with the pen at this many places within a pixel.
    static constexpr int Phases = 3;

    /// Larger text is drawn from glyphs of this size.
    static constexpr int LargestPixelSize = 256;

    struct Entry {
        /// In pixels from the pen, with a clear margin. Without area for a glyph that shows nothing.
        Rect quad;
        Rect uv;
    };

    GlyphAtlas();

    static GlyphAtlas& Get() { return Services::Use<GlyphAtlas>(); }

    /// White, with the coverage as its alpha.
    Texture& GetTexture() const;

    Entry Find(const Font::Glyph& glyph, int pixelSize, int phase);

private:
    struct Key {
        InstanceId font;
        std::uint32_t index;
        std::uint16_t pixelSize;
        std::uint16_t phase;

        bool operator==(const Key&) const = default;
    };

    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };

    /// A row of glyphs of about one height.
    struct Shelf {
        int y = 0, height = 0, used = 0;
    };

    Entry Insert(const Font::Bitmap& glyph);
    std::optional<glm::ivec2> Reserve(int width, int height);
    bool MakeRoom();
    void Begin(int side);

    Owned<Texture> m_texture;
    int m_side = 0;
    std::vector<Shelf> m_shelves;
    std::unordered_map<Key, Entry, KeyHash> m_entries;
    std::optional<int> m_frameOfLastOverflow;
};

} // namespace Engine
