/*
 * Shapes a label's text through the markup reader and finds the link under a point of the screen.
 * Shaping fills the text block and the list of link ids together, and a character's style holds an
 * index into that list, so the two must come from the same pass.
 */
#include "engine/canvas/text/RichLabel.h"

#include "engine/base/types/Type.h"
#include "engine/canvas/text/Markup.h"
#include "engine/canvas/text/RichTextHooks.h"
#include "engine/graphics/Camera.h"

namespace Engine {

ENGINE_REGISTER(RichLabel);

void RichLabel::Describe(Type<RichLabel>& type) {
    type.Base<TextGraphic>()
        .Field("faceColor", &RichLabel::m_faceColor, &RichLabel::SetFaceColor)
        .Method("LinkAt(screenPoint, camera)", &RichLabel::LinkAt);
}

std::optional<std::string> RichLabel::LinkAt(Vector2 screenPoint, const Camera* camera) {
    const std::optional<Vector2> point = Rectangle().ScreenToLocal(screenPoint, camera);
    if (!point) return std::nullopt;
    const TextBlock& block = PlacedText();
    for (const TextBlock::Character& character : block.Characters()) {
        const int link = block.StyleOf(character).link;
        if (link != TextStyle::NoLink && block.BoxOf(character).Contains(*point))
            return m_links[static_cast<std::size_t>(link)];
    }
    return std::nullopt;
}

void RichLabel::Shape(TextBlock& block, const TextStyle& style) {
    // The reader only adds to the list, which would otherwise grow with each shaping.
    m_links.clear();
    ReadMarkup(Text(), style, *this, block, m_links);
}

Material* RichLabel::MaterialFor(const Font& font) const {
    // A null result leaves the font to the graphic's own material.
    return font.ShaderName().empty() ? nullptr : RichTextHooks::MaterialFor(font.ShaderName());
}

} // namespace Engine
