#pragma once

#include "engine/canvas/graphics/Graphic.h"
#include "engine/canvas/layout/Layout.h"
#include "engine/canvas/text/TextBlock.h"

namespace Engine {

/// What the plain and the rich label share. Text that does not fit the rectangle runs over it. Unlike other
/// graphics, a label lets pointers through until it is made a raycast target.
class TextGraphic : public Graphic, public LayoutElement {
public:
    /// The limit of font sizes and offsets, in units.
    static constexpr float LargestSize = 2000;

    const std::string& Text() const { return m_text; }
    void SetText(std::string_view text);

    /// Its own or else the default font. Without either it shows nothing, and logs that.
    Font* GetFont() const;
    void SetFont(Font* font);

    float FontSize() const { return m_fontSize > 0 ? std::min(m_fontSize, LargestSize) : 0; }
    void SetFontSize(float size) { SetTextField(m_fontSize, size); }

    Alignment GetAlignment() const { return m_alignment; }
    void SetAlignment(Alignment alignment) { SetMeshField(m_alignment, alignment); }

    /// Whether lines break at the rectangle's width. A rectangle without width never breaks them.
    void SetWraps(bool wraps) { SetTextField(m_wrap, wraps); }

    /// A factor on the distance from one line to the next.
    void SetLineSpacing(float factor) { SetTextField(m_lineSpacing, factor); }

    /// It prefers the width of its unbroken lines, and the height of its lines at the present width.
    LayoutSizes Sizes(Axis axis) const final;

    /// One quad for each character, in the order of the text; that of a blank or a line feed has no area.
    void BuildMesh(MeshBuilder& mesh) final;

    static void Describe(Type<TextGraphic>& type);

protected:
    TextGraphic() { SetRaycastTarget(false); }

    /// Fills the empty `block` from the text.
    virtual void Shape(TextBlock& block, const TextStyle& style) = 0;

    /// Multiplies the colour of every glyph.
    virtual Color GlyphTint() const { return Color::White(); }

    /// What glyphs of that font are drawn with; none for the graphic's material.
    virtual Material* MaterialFor(const Font&) const { return nullptr; }

    /// The characters where they are drawn, in local space.
    const TextBlock& PlacedText();

    Texture* OwnTexture() const final;
    PixelSnap Snapping() const final { return PixelSnap::Origin; }

private:
    template <class T>
    void SetTextField(T& field, const T& value) {
        if (std::exchange(field, value) != value) MarkTextDirty();
    }

    void MarkTextDirty();
    TextBlock& ShapedText();
    float WrapWidth() const;
    void AddGlyph(MeshBuilder& mesh, const TextBlock::Character& character, float pixelsPerUnit) const;
    void AddSprite(MeshBuilder& mesh, const TextBlock::Character& character, float pixelsPerUnit) const;

    std::string m_text;
    Handle<Font> m_font;
    float m_fontSize = 24;
    Alignment m_alignment = Alignment::Center;
    bool m_wrap = true;
    float m_lineSpacing = 1;

    TextBlock m_block;
    bool m_isShaped = false;
};

} // namespace Engine
