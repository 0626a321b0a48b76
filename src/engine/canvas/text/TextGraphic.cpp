/*
 * Turns a string and its styles into a mesh of one quad per character. The text passes three
 * stages in m_block, in this order: ShapedText fills it, Break divides it into lines and Place
 * sets them in the rectangle. Shaping is kept until a text field changes or a font is lost, while
 * the other two stages run again for each mesh. AddGlyph and AddSprite read the placed characters,
 * so PlacedText has to come before them.
 */
#include "engine/canvas/text/TextGraphic.h"

#include "engine/base/Log.h"
#include "engine/base/types/Type.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/text/ColorGradient.h"
#include "engine/canvas/text/GlyphAtlas.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Sprite.h"

namespace Engine {
namespace {

constexpr float Unbounded = std::numeric_limits<float>::infinity();

/// In text up to this size, letters put on whole pixels would be seen to stand unevenly.
constexpr float LargestFinelySpacedSize = 40;

} // namespace

ENGINE_REGISTER(TextGraphic);

void TextGraphic::Describe(Type<TextGraphic>& type) {
    using Self = TextGraphic;
    type.Base<Graphic>()
        .Field("text", &Self::m_text, &Self::SetText)
        .Field("font", &Self::m_font, &Self::SetFont)
        .Field("fontSize", &Self::m_fontSize, &Self::SetFontSize)
        .Field("alignment", &Self::m_alignment, &Self::SetAlignment)
        .Field("wrap", &Self::m_wrap, &Self::SetWraps)
        .Field("lineSpacing", &Self::m_lineSpacing, &Self::SetLineSpacing)
        .Property("preferredWidth", [](Self& self) { return self.Sizes(Axis::Horizontal).preferred; })
        .Property("preferredHeight", [](Self& self) { return self.Sizes(Axis::Vertical).preferred; });
}

void TextGraphic::SetText(std::string_view text) {
    if (m_text == text) return;
    m_text = text;
    MarkTextDirty();
}

Font* TextGraphic::GetFont() const {
    return m_font ? m_font.Get() : Font::Default();
}

void TextGraphic::SetFont(Font* font) {
    // The type is spelled out because the field and the pointer would give T two different types.
    SetTextField<Handle<Font>>(m_font, font);
}

LayoutSizes TextGraphic::Sizes(Axis axis) const {
    // The block is only a cache of what the fields say.
    TextBlock& block = const_cast<TextGraphic*>(this)->ShapedText();
    return {.preferred = Along(block.Break(axis == Axis::Vertical ? WrapWidth() : Unbounded, m_lineSpacing), axis)};
}

void TextGraphic::BuildMesh(MeshBuilder& mesh) {
    Canvas* canvas = GetCanvas();
    const float pixelsPerUnit = canvas ? canvas->PixelsPerUnit() : 1;
    for (const TextBlock::Character& character : PlacedText().Characters()) {
        if (character.glyph.font) AddGlyph(mesh, character, pixelsPerUnit);
        else if (character.sprite) AddSprite(mesh, character, pixelsPerUnit);
        else mesh.AddQuad(Rect::Between(character.position, character.position), GetColor(), {});
    }
}

const TextBlock& TextGraphic::PlacedText() {
    ShapedText().Break(WrapWidth(), m_lineSpacing);
    m_block.Place(Rectangle().GetRect(), m_alignment);
    return m_block;
}

Texture* TextGraphic::OwnTexture() const {
    return &GlyphAtlas::Get().GetTexture();
}

void TextGraphic::MarkTextDirty() {
    // Preferred sizes follow from the text, so the layout is marked as well as the mesh. Alignment
    // only moves the lines and goes without this.
    m_isShaped = false;
    MarkMeshDirty();
    MarkLayoutDirty();
}

TextBlock& TextGraphic::ShapedText() {
    if (std::exchange(m_isShaped, true) && !m_block.HasLostFont()) return m_block;
    m_block.Clear();
    // Empty text needs no font, so it looks up none and logs nothing.
    const Font* font = m_text.empty() ? nullptr : GetFont();
    if (!font && !m_text.empty())
        Log::Warning(fmt::format("{} has no font, and there is no resource '{}'", ToString(), Font::DefaultPath));
    Shape(m_block, {font, FontSize()});
    return m_block;
}

float TextGraphic::WrapWidth() const {
    const float width = Rectangle().Size().x;
    return m_wrap && width > 0 ? width : Unbounded;
}

void TextGraphic::AddGlyph(MeshBuilder& mesh, const TextBlock::Character& character, float pixelsPerUnit) const {
    const TextStyle& style = m_block.StyleOf(character);
    const float wanted = std::round(style.size * pixelsPerUnit);
    // A size beyond the atlas's limit is drawn at the limit and stretched in inUnits by wanted /
    // pixelSize. One that rounds to 0 is looked up at 1 pixel and shrunk to a point.
    const float pixelSize = Clamp<float>(wanted, 1, GlyphAtlas::LargestPixelSize);

    // The quad lies on whole pixels, and what is left of the pen's place goes into the drawing of the glyph.
    const bool isFine = wanted <= LargestFinelySpacedSize && !IsIdeographic(character.code);
    const float steps = isFine ? GlyphAtlas::Phases : 1;
    const Vector2 exact = character.position * pixelsPerUnit;
    const float step = std::round(exact.x * steps);
    // Were Phases 4, a pen at 15.45 would give step 62, pixel 15 and phase 2. Rounding down keeps
    // the phase positive left of zero too: -0.3 gives step -1, pixel -1 and phase 3.
    const Vector2 pen(std::floor(step / steps), std::round(exact.y));
    const int phase = Clamp(ToInt(step - pen.x * steps), 0, GlyphAtlas::Phases - 1);
    const auto [quad, uv] = GlyphAtlas::Get().Find(character.glyph, ToInt(pixelSize), phase);

    const auto inUnits = [&](Vector2 pixels) { return (pen + pixels * (wanted / pixelSize)) / pixelsPerUnit; };
    // A style's colour replaces the graphic's but is multiplied by its alpha, so fading the
    // graphic fades coloured letters as well.
    const Color color = style.color ? *style.color * Color(1, 1, 1, GetColor().a) : GetColor();
    mesh.UseSurface({style.material ? style.material.Get() : MaterialFor(*character.glyph.font)});
    mesh.AddQuad(Rect::Between(inUnits(quad.Min()), inUnits(quad.Max())), color * GlyphTint(), uv);
    if (!style.gradient) return;

    // The last four vertices are the quad just added. With the box from 10 to 50, a vertex at 30
    // gets the shade halfway between bottom and top.
    const Rect box = m_block.BoxOf(character);
    for (Vertex& vertex : mesh.Vertices().last(4))
        vertex.color =
            vertex.color * Lerp(style.gradient->bottom, style.gradient->top, (vertex.position.y - box.y) / box.height);
}

// Size and corner are rounded separately, so equal sprites cover equally many pixels wherever they
// stand: at 1.25 pixels per unit, a size of 15 gives 19 pixels. White leaves the sprite its own
// colours.
void TextGraphic::AddSprite(MeshBuilder& mesh, const TextBlock::Character& character, float pixelsPerUnit) const {
    const auto onPixels = [&](Vector2 units) { return glm::round(units * pixelsPerUnit) / pixelsPerUnit; };
    const Vector2 size(character.advance, m_block.StyleOf(character).size);
    const Vector2 min = onPixels(m_block.BoxOf(character).Center() - size / 2.0f);
    mesh.UseSurface({.texture = character.sprite->GetTexture()});
    mesh.AddQuad(Rect::Between(min, min + onPixels(size)), {1, 1, 1, GetColor().a}, character.sprite->UvRect());
}

} // namespace Engine
