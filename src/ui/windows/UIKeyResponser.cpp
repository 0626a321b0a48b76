/*
 * Enters itself in the window manager's list while enabled, and sends its message when the manager
 * picks it. Being enabled again puts it at the end, behind the responders already listed.
 */
#include "ui/windows/UIKeyResponser.h"

#include "engine/base/types/Type.h"
#include "ui/windows/UIManager.h"

namespace VEXA::UI {

ENGINE_REGISTER(UIKeyResponser);

void UIKeyResponser::Describe(Engine::Type<UIKeyResponser>& type) {
    type.Base<Component>()
        .Field("m_keyCode", &UIKeyResponser::m_keyCode)
        .Method("SetKeyCode(keyCode)", &UIKeyResponser::SetKeyCode)
        .Method("Trigger()", &UIKeyResponser::Trigger)
        .Method("CompareTo(other)", &UIKeyResponser::CompareTo);
}

void UIKeyResponser::Trigger() {
    GetSceneObject().SendMessage("OnKey", m_keyCode);
}

void UIKeyResponser::OnEnable() {
    // Without a manager it stays unlisted until it is next enabled.
    if (const auto manager = UIManager::Instance()) manager->RegisterKeyResponse(*this);
}

void UIKeyResponser::OnDisable() {
    // The manager may already be gone at shutdown.
    if (const auto manager = UIManager::Instance()) manager->UnregisterKeyResponse(*this);
}

} // namespace VEXA::UI
