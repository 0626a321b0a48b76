/*
 * Answers for its sizes straight from the fields, so it needs no measuring pass.
 */
#include "engine/canvas/layout/LayoutHint.h"

#include "engine/base/types/Type.h"

namespace Engine {

ENGINE_REGISTER(LayoutHint);

void LayoutHint::Describe(Type<LayoutHint>& type) {
    type.Base<CanvasComponent>()
        .Field("minSize", &LayoutHint::m_minSize, &LayoutHint::SetMinSize)
        .Field("preferredSize", &LayoutHint::m_preferredSize, &LayoutHint::SetPreferredSize)
        .Field("flexibleSize", &LayoutHint::m_flexibleSize, &LayoutHint::SetFlexibleSize)
        .Field("ignoreLayout", &LayoutHint::m_ignoreLayout, &LayoutHint::SetIgnoresLayout);
}

// Each axis can be left open by itself: a preferred size of (80, -1) asks for a width of 80 and
// leaves the height to others.
LayoutSizes LayoutHint::Sizes(Axis axis) const {
    return {Along(m_minSize, axis), Along(m_preferredSize, axis), Along(m_flexibleSize, axis)};
}

} // namespace Engine
