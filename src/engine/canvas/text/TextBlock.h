#pragma once

#include "engine/canvas/Geometry.h"
#include "engine/canvas/text/Font.h"

namespace Engine {

class ColorGradient;
class Material;
class Sprite;

/// How a run of characters looks.
struct TextStyle {
    static constexpr int NoLink = -1;

    Handle<Font> font;
    float size = 0;

    /// Above the baseline. It does not make the line any higher.
    float rise = 0;

    /// In place of the label's colour, whose alpha still applies.
    std::optional<Color> color;
    Handle<ColorGradient> gradient;
    Handle<Material> material;
    int link = NoLink;

    bool operator==(const TextStyle&) const = default;
};

/// Styled characters, measured and broken into lines, in canvas units. Refilling one reuses its memory.
class TextBlock {
public:
    struct Character {
        char32_t code = 0;
        std::uint32_t style = 0;

        /// Neither a font nor a sprite for what takes room without showing.
        Font::Glyph glyph;
        Handle<Sprite> sprite;

        /// The kerning to the previous character, and its own width.
        float lead = 0;
        float advance = 0;

        /// The pen on the baseline, once the block has been placed.
        Vector2 position{};
    };

    void Clear();

    /// Bytes that are no UTF-8 show as the replacement character. Without a font nothing is added.
    void Append(std::string_view text, const TextStyle& style);

    /// As high as the style's size, and as wide as its shape makes it.
    void Append(const Sprite& sprite, const TextStyle& style);

    /// Breaks the text at line feeds and wherever a line would be longer than `width`: after blanks and hyphens,
    /// between Chinese characters, and within a word that is longer than a line by itself. Gives the size it takes.
    Vector2 Break(float width, float lineSpacing);

    /// Sets the positions of the broken text within `box`.
    void Place(const Rect& box, Alignment alignment);

    const std::vector<Character>& Characters() const { return m_characters; }
    const TextStyle& StyleOf(const Character& character) const { return m_styles[character.style]; }

    /// The room that a placed character takes in its line.
    Rect BoxOf(const Character& character) const;

    /// Whether a font has been unloaded since it was appended.
    bool HasLostFont() const;

private:
    struct Line {
        std::size_t begin = 0, end = 0;

        /// Without blanks at its end.
        float width = 0;

        /// Below the top of the block.
        float baseline = 0;
    };

    std::uint32_t Intern(const TextStyle& style);
    void Append(char32_t code, std::uint32_t style);
    Line LineFrom(std::size_t begin, float width) const;

    std::vector<Character> m_characters;
    std::vector<TextStyle> m_styles;
    std::vector<Line> m_lines;
    float m_height = 0;
};

/// Chinese, Japanese and Korean characters and their punctuation, between which a line may break.
constexpr bool IsIdeographic(char32_t code) {
    return (code >= 0x2E80 && code <= 0xD7AF) || (code >= 0xF900 && code <= 0xFAFF) ||
           (code >= 0xFF00 && code <= 0xFFEF) || (code >= 0x20000 && code <= 0x3FFFF);
}

} // namespace Engine
