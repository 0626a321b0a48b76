#pragma once

#include "core/lua/LuaBehaviour.h"

namespace VEXA::UI {

/// The one bar that all windows share. The manager moves it into the latest window whose row has a `statusBarStyle`.
class StatusBar final : public Lua::LuaBehaviour {
public:
    using StatusBarSetDelegate = Engine::Callable<void(const std::string& window)>;

    /// For a parent within a window the bar goes to that window's `StatusBarRoot`, and the script's "SetView" is
    /// given the window's name.
    void SetParent(Engine::Transform* parent);

    static void Describe(Engine::Type<StatusBar>& type);

private:
    void BindTableExtra(const Engine::Table& sandbox) override;
    void OnDestroy() override;

    StatusBarSetDelegate m_luaSetView;
};

} // namespace VEXA::UI
