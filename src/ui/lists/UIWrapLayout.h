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
};

} // namespace VEXA::UI
