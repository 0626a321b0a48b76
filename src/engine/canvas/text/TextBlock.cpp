/*
 * Measures styled characters, breaks them into lines and gives them positions. Appending stores
 * each character with its advance, its kerning and the index of its style. Breaking then sets the
 * lines and the total height, which placing reads, so the calls must come in that order. Positions
 * run upwards, whereas a line's baseline is counted down from the top of the block.
 */
#include "engine/canvas/text/TextBlock.h"

#include "engine/graphics/Sprite.h"

#include <utf8.h>

namespace Engine {
namespace {

constexpr char32_t InlineObject = U'\uFFFC';
constexpr float BlanksPerTab = 4;

/// So that a label which has been given the width it asked for does not wrap through rounding.
constexpr float WidthTolerance = 0.01f;

constexpr std::u32string_view NeverFirst = U",.!?:;)]}%，。、！？：；）】》」』”’…％";
constexpr std::u32string_view NeverLast = U"([{（【《「『“‘";

bool IsBlank(char32_t code) {
    return code <= U' ' || code == U'\u200B' || code == U'\u3000';
}

bool MayBreakBetween(char32_t before, char32_t after) {
    // No break comes before a blank, so a run of blanks stays at the end of the line it follows.
    if (IsBlank(after)) return false;
    if (IsBlank(before)) return true;
    // Keeps a minus sign or a hyphen with the digit after it, as in "-5".
    if (before == U'-') return after < U'0' || after > U'9';
    return (IsIdeographic(before) || IsIdeographic(after)) && NeverFirst.find(after) == NeverFirst.npos &&
           NeverLast.find(before) == NeverLast.npos;
}

/// Above and below the baseline.
Vector2 ReachOf(const TextStyle& style) {
    // Without a live font, the text reaches its full size above the baseline and nothing below.
    return style.font ? Vector2(style.font->Ascent(), style.font->Descent()) * style.size : Vector2(style.size, 0);
}

} // namespace

void TextBlock::Clear() {
    m_characters.clear();
    m_styles.clear();
    m_lines.clear();
}

void TextBlock::Append(std::string_view text, const TextStyle& style) {
    if (text.empty() || !style.font) return;
    // The repaired text is valid, so this calls itself just once.
    if (!utf8::is_valid(text.begin(), text.end())) return Append(utf8::replace_invalid(text), style);
    const std::uint32_t index = Intern(style);
    for (auto next = text.begin(); next != text.end();) Append(utf8::unchecked::next(next), index);
}

void TextBlock::Append(const Sprite& sprite, const TextStyle& style) {
    const Vector2 shape = sprite.PixelRect().Size();
    // A sprite of 64 by 32 at size 30 is 60 wide; one without height gets no width.
    const float width = shape.y > 0 ? style.size * shape.x / shape.y : 0;
    m_characters.push_back({.code = InlineObject, .style = Intern(style), .sprite = sprite, .advance = width});
}

Vector2 TextBlock::Break(float width, float lineSpacing) {
    m_lines.clear();
    float widest = 0;
    float top = m_height = 0;
    // Each line takes at least one character, even one wider than the line, so the loop comes to
    // an end.
    for (std::size_t next = 0; next < m_characters.size(); next = m_lines.back().end) {
        Line& line = m_lines.emplace_back(LineFrom(next, width + WidthTolerance));
        Vector2 reach{};
        for (std::uint32_t style = m_characters[line.begin].style; style <= m_characters[line.end - 1].style; ++style)
            reach = glm::max(reach, ReachOf(m_styles[style]));
        line.baseline = top + reach.x;
        m_height = line.baseline + reach.y;
        // The spacing moves the next line but does not count below the last. With reaches of 16
        // and 4 and a spacing of 1.5, two lines have baselines at 16 and 46 and a height of 50.
        top += (reach.x + reach.y) * lineSpacing;
        widest = std::max(widest, line.width);
    }
    return {widest, m_height};
}

void TextBlock::Place(const Rect& box, Alignment alignment) {
    const float top = box.Max().y - (box.height - m_height) * ShareBefore(alignment, Axis::Vertical);
    for (const Line& line : m_lines) {
        Vector2 pen(box.x + (box.width - line.width) * ShareBefore(alignment, Axis::Horizontal), top - line.baseline);
        for (std::size_t i = line.begin; i < line.end; ++i) {
            Character& character = m_characters[i];
            // The first character's kerning is left out, as it was when the line was measured.
            if (i > line.begin) pen.x += character.lead;
            // The rise moves this character alone; the pen stays on the baseline.
            character.position = pen + Vector2(0, StyleOf(character).rise);
            pen.x += character.advance;
        }
    }
}

Rect TextBlock::BoxOf(const Character& character) const {
    const Vector2 reach = ReachOf(StyleOf(character));
    return {character.position.x, character.position.y - reach.y, character.advance, reach.x + reach.y};
}

bool TextBlock::HasLostFont() const {
    // The handle of an unloaded font still has its id but no longer leads to a font, unlike one
    // that was never set.
    return std::ranges::any_of(m_styles, [](const TextStyle& style) { return style.font.Id() && !style.font; });
}

// Styles are numbered in the order of the text, so a line's styles are a range.
std::uint32_t TextBlock::Intern(const TextStyle& style) {
    // Compared with the last style only. Reusing an earlier one would break the order, so styles
    // A, B, A take three entries.
    if (m_styles.empty() || m_styles.back() != style) m_styles.push_back(style);
    return static_cast<std::uint32_t>(m_styles.size() - 1);
}

void TextBlock::Append(char32_t code, std::uint32_t styleIndex) {
    const TextStyle& style = m_styles[styleIndex];
    Character character{code, styleIndex};
    if (!IsBlank(code)) {
        character.glyph = style.font->Find(code);
        character.advance = character.glyph.advance * style.size;
        // Kerning needs two indices of the same font, which a fallback may have changed. Blanks
        // and sprites have no glyph font and so get none.
        const Font::Glyph* previous = m_characters.empty() ? nullptr : &m_characters.back().glyph;
        if (previous && previous->font == character.glyph.font)
            character.lead = previous->font->Kerning(previous->index, character.glyph.index) * style.size;
    } else if (code == U' ' || code == U'\t') {
        character.advance = style.font->Find(U' ').advance * style.size * (code == U'\t' ? BlanksPerTab : 1);
    } else if (IsIdeographic(code)) {
        // Of the blanks, only the ideographic space comes here. The others, such as line feeds,
        // keep no width but stay in the text as places to break.
        character.advance = style.size;
    }
    m_characters.push_back(character);
}

TextBlock::Line TextBlock::LineFrom(std::size_t begin, float width) const {
    Line line{begin, begin};
    std::optional<Line> upToLastBreak;
    for (float pen = 0; line.end < m_characters.size(); ++line.end) {
        const Character& character = m_characters[line.end];
        // The line feed belongs to the line that it ends, but adds no width.
        if (character.code == U'\n') return {begin, line.end + 1, line.width};

        const bool isFirst = line.end == begin;
        // Remembers the line as it stood before this character, with its width.
        if (!isFirst && MayBreakBetween(m_characters[line.end - 1].code, character.code)) upToLastBreak = line;
        pen += character.advance + (isFirst ? 0 : character.lead);
        // Blanks move the pen but neither widen the line nor overflow it.
        if (IsBlank(character.code)) continue;
        // With characters 10 wide and a width of 50, "abc defg" overflows at the 'e' and goes back
        // to the break before the 'd', giving a width of 30. Without a break the word is cut here.
        if (pen > width && !isFirst) return upToLastBreak.value_or(line);
        line.width = pen;
    }
    return line;
}

} // namespace Engine
