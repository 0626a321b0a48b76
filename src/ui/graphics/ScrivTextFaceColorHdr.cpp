/*
 * Pushes a stored colour into the rich label on the same object.
 */
#include "ui/graphics/ScrivTextFaceColorHdr.h"

#include "engine/base/types/Type.h"
#include "engine/canvas/text/RichLabel.h"

namespace VEXA::UI {

using namespace Engine;

ENGINE_REGISTER(ScrivTextFaceColorHdr);

void ScrivTextFaceColorHdr::Describe(Type<ScrivTextFaceColorHdr>& type) {
    type.Base<Component>()
        .Field("m_hdrColor", &ScrivTextFaceColorHdr::m_hdrColor)
        .Method("UpdateColor()", &ScrivTextFaceColorHdr::UpdateColor);
}

// Setting `m_hdrColor` alone leaves the label as it is, so call this afterwards; without a rich
// label it does nothing.
void ScrivTextFaceColorHdr::UpdateColor() {
    if (auto* label = GetComponent<RichLabel>()) label->SetFaceColor(m_hdrColor);
}

} // namespace VEXA::UI
