/*
 * Sets the size of its own rectangle, one axis at a time, to what the layout reports for it.
 */
#include "engine/canvas/layout/ContentFitter.h"

#include "engine/base/types/Type.h"

namespace Engine {

ENGINE_REGISTER(ContentFitter);
ENGINE_REGISTER_ENUM(ContentFitter::Fit, None, Min, Preferred);

void ContentFitter::Describe(Type<ContentFitter>& type) {
    using Self = ContentFitter;
    type.Base<CanvasComponent>()
        .Field("horizontal", &Self::m_horizontal, [](Self& self, Fit fit) { self.SetFit(Axis::Horizontal, fit); })
        .Field("vertical", &Self::m_vertical, [](Self& self, Fit fit) { self.SetFit(Axis::Vertical, fit); });
}

void ContentFitter::Arrange(Axis axis) {
    // Without a fit the axis keeps its size. With sizes of 40 at least and 120 preferred, `Min`
    // sets 40 and `Preferred` 120.
    if (FitAlong(axis) == Fit::None) return;
    const LayoutSizes sizes = Layout::SizesOf(Rectangle(), axis);
    Rectangle().SetSizeAlong(axis, FitAlong(axis) == Fit::Min ? sizes.min : sizes.preferred);
}

} // namespace Engine
