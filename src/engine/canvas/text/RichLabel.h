#pragma once

#include "engine/canvas/text/TextGraphic.h"

namespace Engine {

class Camera;

/// A label whose text may hold tags:
///
///     <color=#FF4F60>…</color>       or a colour's name
///     <size=32>…</size>              or 150%, +4 and -4, of the label's size
///     <voffset=-3>…</voffset>        above the baseline
///     <link="shop">…</link>
///     <font="Fonts/Title">…</font>   and the same for gradient and material
///     <sprite="UI/Atlas/Resource" name="Currency_1">
///
/// A closing tag ends the latest open one of its kind, or else is passed over; one that is left open lasts to the
/// end. Whatever is no well-formed tag shows as text. Assets come from `RichTextHooks`; a tag whose asset cannot be
/// loaded has no effect, and is logged.
class RichLabel final : public TextGraphic {
public:
    /// Multiplies the colour of the glyphs, and may exceed white.
    Color FaceColor() const { return m_faceColor; }
    void SetFaceColor(Color color) { SetMeshField(m_faceColor, color); }

    /// The id of the link that lies at a point of the screen.
    std::optional<std::string> LinkAt(Vector2 screenPoint, const Camera* camera);

    static void Describe(Type<RichLabel>& type);

private:
    void Shape(TextBlock& block, const TextStyle& style) override;
    Color GlyphTint() const override { return m_faceColor; }
    Material* MaterialFor(const Font& font) const override;

    Color m_faceColor = Color::White();
    std::vector<std::string> m_links;
};

} // namespace Engine
