#pragma once

#include "ui/lists/UIWrapLayoutBase.h"

namespace VEXA::UI {

/// The plain recycling list: rows whose sizes are known beforehand, from their templates or from the scripts.
/// It begins empty, whatever length it was authored with.
class UIWrapLayout : public UIWrapLayoutBase {
public:
    void UpdateLayout() override { SetChildLen(m_childLen, true); }

    static void Describe(Engine::Type<UIWrapLayout>& type);

private:
    void OnCreate() override;
    void ResetEditorScrollView() override { CallFindTemplateFun = nullptr; }

    // At creation these replace the base's settings of the same names.
    float _jumpScrollTime = DefaultJumpSeconds;
    bool _isPreloadCache = true;
    bool _isCenter = false;
    bool _isStatic = false;
    bool _displayMode = false;

    // Authored, but not followed: `m_axis` and `m_fillDirection` are.
    Direction _axis = Direction::HORIZONTAL;
    FillDirection _fillDirection = FillDirection::TOP_BOTTOM;
};

} // namespace VEXA::UI
