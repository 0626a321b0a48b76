#pragma once

#include "engine/assets/Asset.h"

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace Engine {

/// A scalable typeface, and those that stand in for the characters it lacks. Lengths are fractions of the font size.
class Font final : public Asset {
public:
    /// The resource that a label without a font of its own uses.
    static constexpr std::string_view DefaultPath = "Fonts/Default";

    struct Glyph {
        /// This font or one of its fallbacks.
        Handle<Font> font;
        std::uint32_t index = 0;
        float advance = 0;
    };

    /// Coverage, one byte a pixel and the top row first. It lies `left` and `top` pixels right of and above the pen.
    struct Bitmap {
        const std::uint8_t* pixels = nullptr;
        int pitch = 0, width = 0, height = 0, left = 0, top = 0;
    };

    Font();
    ~Font() override;

    /// None when the content has no such resource.
    static Font* Default();

    /// A character that no font has gets the missing-glyph box, and a warning the first time.
    const Glyph& Find(char32_t character);
    float Kerning(std::uint32_t leftIndex, std::uint32_t rightIndex) const;

    /// From the baseline up to the top of a line and down to its bottom; both are positive.
    float Ascent() const { return m_ascent; }
    float Descent() const { return m_descent; }

    /// Draws a glyph `pixelSize` high, with the pen `shift` of a pixel to the right. Valid until the next call.
    Bitmap Rasterize(std::uint32_t index, int pixelSize, float shift);

    /// The shader in which rich labels draw this font; empty for the graphic's own material.
    const std::string& ShaderName() const { return m_shader; }

    static void Describe(Type<Font>& type);

private:
    struct Face;

    void OnLoad(Bytes data) override;
    void OnDestroy() override;

    std::optional<Glyph> FindOwn(char32_t character) const;
    std::optional<Glyph> FindInFallbacks(char32_t character) const;
    Glyph GlyphAt(std::uint32_t index) const;

    /// Resources, tried in order; their own fallbacks are not. They run to megabytes, so each is loaded only when a
    /// character calls for it.
    std::vector<std::string> m_fallbacks;
    std::string m_shader;

    std::unique_ptr<Face> m_face;
    std::unordered_map<char32_t, Glyph> m_glyphs;
    float m_ascent = 0;
    float m_descent = 0;
};

} // namespace Engine
