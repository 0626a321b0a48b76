/*
 * Registers the plain list with its authored fields and, at creation, hands their values to the
 * base before the base sets itself up.
 */
#include "ui/lists/UIWrapLayout.h"

#include "engine/base/types/Type.h"

namespace VEXA::UI {

using namespace Engine;

ENGINE_REGISTER(UIWrapLayout);

void UIWrapLayout::Describe(Type<UIWrapLayout>& type) {
    using Self = UIWrapLayout;
    type.Base<UIWrapLayoutBase>()
        .PrivateField("_axis", &Self::_axis)
        .PrivateField("_fillDirection", &Self::_fillDirection)
        .PrivateField("_childLen", &Self::m_childLen)
        .PrivateField("_displayMode", &Self::_displayMode)
        .Field("_jumpScrollTime", &Self::_jumpScrollTime)
        .Field("_isPreloadCache", &Self::_isPreloadCache)
        .Field("_isCenter", &Self::_isCenter)
        .Field("_isStatic", &Self::_isStatic);
}

void UIWrapLayout::OnCreate() {
    m_childLen = 0;
    m_jumpScrollTime = _jumpScrollTime;
    m_isPreloadCache = _isPreloadCache;
    m_isCenter = _isCenter;
    m_isStatic = _isStatic;
    m_displayMode = _displayMode;
    // Comes last because the base's creation already reads `m_isStatic` when it loads the
    // templates and `m_isPreloadCache` when it decides whether to stock the pool.
    UIWrapLayoutBase::OnCreate();
}

} // namespace VEXA::UI
