#include "ui/lists/UIWrapLayout.h"

#include "engine/base/types/Type.h"

namespace VEXA::UI {

using namespace Engine;

ENGINE_REGISTER(UIWrapLayout);

void UIWrapLayout::Describe(Type<UIWrapLayout>& type) {
    using Self = UIWrapLayout;
    type.Base<UIWrapLayoutBase>()
        .PrivateField("_axis", &Self::m_axis)
        .PrivateField("_fillDirection", &Self::m_fillDirection)
        .PrivateField("_childLen", &Self::m_childLen)
        .PrivateField("_displayMode", &Self::m_displayMode)
        .Field("_jumpScrollTime", &Self::m_jumpScrollTime)
        .Field("_isPreloadCache", &Self::m_isPreloadCache)
        .Field("_isCenter", &Self::m_isCenter)
        .Field("_isStatic", &Self::m_isStatic);
}

void UIWrapLayout::OnCreate() {
    m_childLen = 0;
    UIWrapLayoutBase::OnCreate();
}

} // namespace VEXA::UI
