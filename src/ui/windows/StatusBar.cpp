/*
 * Moves the bar to a new parent and tells its script which window it now serves. The script's
 * function is fetched when the script's table is bound, and let go on destruction.
 */
#include "ui/windows/StatusBar.h"

#include "core/util/Extensions.h"
#include "engine/base/types/Type.h"
#include "proto/schemas/xlsx.pb.h"
#include "ui/windows/UIWindow.h"

namespace VEXA::UI {

using namespace Engine;

ENGINE_REGISTER(StatusBar);

void StatusBar::Describe(Type<StatusBar>& type) {
    type.Base<LuaBehaviour>().Method("SetParent(parent)", &StatusBar::SetParent);
}

void StatusBar::SetParent(Transform* parent) {
    UIWindow* window = parent ? parent->GetSceneObject().GetComponentInParent<UIWindow>(true) : nullptr;
    // A null parent also ends here. The script is not told of such a move.
    if (!window) return GetTransform().SetParent(parent);

    const auto config = window->Config();
    GetTransform().SetParent(&window->StatusBarRoot());
    // Called after the move, so the script finds the bar already in its new window.
    Utility::Extensions::SafeInvoke(m_luaSetView, config->name());
}

void StatusBar::BindTableExtra(const Table& sandbox) {
    m_luaSetView = sandbox.Get("SetView").Or<StatusBarSetDelegate>();
}

void StatusBar::OnDestroy() {
    LuaBehaviour::OnDestroy();
    m_luaSetView = nullptr;
}

} // namespace VEXA::UI
