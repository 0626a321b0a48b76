#pragma once

#include "core/lua/LuaBridge.h"
#include "core/managers/SingletonBehaviour.h"

namespace VEXA::Lua {

/// Hosts the game's scripts. A total reset makes a new manager, and with it a new environment.
class LuaManager final : public Utility::SingletonBehaviour<LuaManager> {
public:
    LuaBridge& Bridge() const { return *m_bridge; }

    Engine::Table NewTable() const { return m_bridge->NewTable(); }
    Engine::ValueList DoString(std::string_view code) const { return m_bridge->DoString(code, "chunk"); }
    Engine::Value DoAsset(std::optional<std::string_view> path, const Engine::Table& env, bool forceReload) const {
        return m_bridge->DoAsset(path, env, forceReload);
    }

    Engine::Task<> UninitSingleton() override;
    Engine::Task<> ReleaseCache() override;

    static void Describe(Engine::Type<LuaManager>& type);

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

    /// Frames between two ticks of the environment.
    int m_gcInterval = 300;
    std::shared_ptr<LuaBridge> m_bridge = std::make_shared<LuaBridge>();
};

} // namespace VEXA::Lua
