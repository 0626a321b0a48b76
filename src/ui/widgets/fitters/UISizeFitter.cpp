/*
 * Sets the object's rectangle to its preferred size along each axis that is switched on, both when
 * the layout measures and when it arranges. Its own reported sizes are 0.
 */
#include "ui/widgets/fitters/UISizeFitter.h"

#include "engine/base/types/Type.h"
#include "engine/canvas/RectangleTransform.h"

namespace VEXA::UI {

using namespace Engine;

ENGINE_REGISTER(UISizeFitter);

void UISizeFitter::Describe(Type<UISizeFitter>& type) {
    using Self = UISizeFitter;
    type.Base<CanvasComponent>()
        .Field("m_fitHorizontal", &Self::m_fitHorizontal,
               [](Self& self, bool fits) { self.SetLayoutField(self.m_fitHorizontal, fits); })
        .Field("m_fitVertival", &Self::m_fitVertival,
               [](Self& self, bool fits) { self.SetLayoutField(self.m_fitVertival, fits); });
}

void UISizeFitter::Fit(Axis axis) {
    // An axis that is switched off keeps the size it has.
    if (axis == Axis::Vertical ? m_fitVertival : m_fitHorizontal)
        Rectangle().SetSizeAlong(axis, Layout::SizesOf(Rectangle(), axis).preferred);
}

} // namespace VEXA::UI
