/*
 * Reads a scalable font with FreeType and answers for its glyphs, kerning and bitmaps. `Find`
 * looks in its cache, then in the font's own face, then in the fallbacks, and settles for glyph 0.
 * A glyph names the font it came from, because its index means something only there. Advances,
 * kerning, ascent and descent are fractions of the em, while `Rasterize` works in pixels. Without
 * a loaded face, kerning is 0 and bitmaps are empty.
 */
#include "engine/canvas/text/Font.h"

#include "engine/assets/Resources.h"
#include "engine/base/Log.h"
#include "engine/base/types/Type.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

namespace Engine {
namespace {

/// Outline coordinates count sixty-fourths of a pixel.
constexpr float UnitsPerPixel = 64;

} // namespace

/// With a library of its own, so that a font needs no running engine.
struct Font::Face {
    explicit Face(Bytes file) : data(std::move(file)) {}
    // A copy would close the same library a second time.
    Face(const Face&) = delete;
    // Closing the library also releases the face opened in it.
    ~Face() { FT_Done_FreeType(library); }

    // Fonts with bitmaps only are refused, and so is an em of 0, by which `Relative` divides.
    bool Open() {
        const auto* bytes = reinterpret_cast<const FT_Byte*>(data.data());
        return FT_Init_FreeType(&library) == 0 &&
               FT_New_Memory_Face(library, bytes, static_cast<FT_Long>(data.size()), 0, &face) == 0 &&
               FT_IS_SCALABLE(face) && face->units_per_EM > 0;
    }

    // In a font with 2048 units to the em, 1024 units become 0.5.
    float Relative(FT_Pos units) const { return static_cast<float>(units) / face->units_per_EM; }

    // FreeType reads from these bytes for as long as the face is open and makes no copy. As a
    // member they outlive the destructor's body, which closes the face.
    Bytes data;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    int pixelSize = 0;
};

ENGINE_REGISTER(Font);

void Font::Describe(Type<Font>& type) {
    type.Base<Asset>()
        .PrivateField("fallbacks", &Font::m_fallbacks)
        .PrivateField("shader", &Font::m_shader)
        .StaticProperty("default", &Font::Default);
}

Font::Font() = default;
Font::~Font() = default;

Font* Font::Default() {
    return Resources::Load<Font>(DefaultPath);
}

const Font::Glyph& Font::Find(char32_t character) {
    // Creates an empty entry on first sight; a null `font` means the character has not been looked
    // up yet.
    Glyph& known = m_glyphs[character];
    if (known.font) return known;

    std::optional<Glyph> found = FindOwn(character);
    if (!found) found = FindInFallbacks(character);
    if (!found) Log::Warning(fmt::format("the font '{}' has no glyph for U+{:04X}", Name(), std::uint32_t{character}));
    // Glyph 0 is cached like any other, so a missing character is warned about once.
    return known = found ? *found : GlyphAt(0);
}

float Font::Kerning(std::uint32_t leftIndex, std::uint32_t rightIndex) const {
    if (!m_face || !FT_HAS_KERNING(m_face->face)) return 0;
    FT_Vector kerning{};
    FT_Get_Kerning(m_face->face, leftIndex, rightIndex, FT_KERNING_UNSCALED, &kerning);
    return m_face->Relative(kerning.x);
}

Font::Bitmap Font::Rasterize(std::uint32_t index, int pixelSize, float shift) {
    if (!m_face) return {};
    const FT_Face face = m_face->face;
    // The face keeps its size between calls, so it is set only when it changes.
    if (std::exchange(m_face->pixelSize, pixelSize) != pixelSize)
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));

    // Light hinting sharpens the horizontal edges and leaves the widths, so text is as long at every resolution.
    if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) return {};
    const FT_GlyphSlot slot = face->glyph;
    // Moves the outline by a part of a pixel after hinting: a shift of 0.25 is 16 units.
    FT_Outline_Translate(&slot->outline, std::lround(shift * UnitsPerPixel), 0);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0 || slot->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return {};
    // The buffer belongs to the face's glyph slot, which FreeType reuses for the next glyph it
    // loads.
    return {slot->bitmap.buffer,
            slot->bitmap.pitch,
            static_cast<int>(slot->bitmap.width),
            static_cast<int>(slot->bitmap.rows),
            slot->bitmap_left,
            slot->bitmap_top};
}

void Font::OnLoad(Bytes data) {
    auto face = std::make_unique<Face>(std::move(data));
    // Thrown before any member changes, so data that fails to open leaves the font as it was.
    if (!face->Open()) throw Error("the data is no scalable font");
    m_ascent = face->Relative(face->face->ascender);
    // FreeType gives the descender as negative below the baseline; the sign is turned to make it a
    // depth.
    m_descent = -face->Relative(face->face->descender);
    m_face = std::move(face);
}

void Font::OnDestroy() {
    m_face.reset();
}

std::optional<Font::Glyph> Font::FindOwn(char32_t character) const {
    // FreeType returns index 0 for a character the font lacks.
    const FT_UInt index = m_face ? FT_Get_Char_Index(m_face->face, character) : 0;
    return index == 0 ? std::nullopt : std::optional(GlyphAt(index));
}

std::optional<Font::Glyph> Font::FindInFallbacks(char32_t character) const {
    // The first fallback that has the character wins. Only its own glyphs are searched, so fonts
    // that name each other cannot loop.
    for (const std::string& path : m_fallbacks) {
        const Font* fallback = Resources::Load<Font>(path);
        if (!fallback)
            Log::Warning(fmt::format("the fallback '{}' of the font '{}' is no font resource", path, Name()));
        else if (const std::optional<Glyph> found = fallback->FindOwn(character)) return found;
    }
    return std::nullopt;
}

Font::Glyph Font::GlyphAt(std::uint32_t index) const {
    FT_Fixed advance = 0;
    // If the advance cannot be read, the glyph still carries its font and index.
    if (!m_face || FT_Get_Advance(m_face->face, index, FT_LOAD_NO_SCALE, &advance) != 0) return {this, index};
    return {this, index, m_face->Relative(advance)};
}

} // namespace Engine
