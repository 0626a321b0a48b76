/*
 * Looks the canvas up anew at each start, and plays the records on it. Without a UI manager, a
 * window of that name or a canvas on the window, the start does nothing.
 */
#include "render/vfx/tinters/CanvasTinter.h"

#include "ui/windows/UIManager.h"
#include "ui/windows/UIWindow.h"

namespace VEXA::VFX {

using namespace Engine;

ENGINE_REGISTER(CanvasTinter);

void CanvasTinter::Describe(Type<CanvasTinter>& type) {
    type.Base<VFXEffectBase>()
        .Field("m_windowName", &CanvasTinter::m_windowName)
        .Field("m_ippParams", &CanvasTinter::m_ippParams);
}

void CanvasTinter::Restart(IEffectContext*) {
    // When no canvas is found, an animation from an earlier start is not touched.
    if (Canvas* canvas = FindCanvas()) m_interpolater.Play(canvas, m_ippParams);
}

Canvas* CanvasTinter::FindCanvas() const {
    const auto ui = UI::UIManager::Instance();
    if (!ui) return nullptr;
    if (m_windowName.empty()) return ui->CanvasRoot();
    const auto* window = ui->FindWindow(m_windowName, false);
    return window ? window->GetComponent<Canvas>() : nullptr;
}

} // namespace VEXA::VFX
