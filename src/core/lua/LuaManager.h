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

    /// The source of a module under one search path, or of the asset that "@path" names; none when there is none.
    std::optional<Engine::Bytes> LuaLoader(std::string_view searchPath, std::string_view requirePath) const;

    /// The file holds the message of that full type name, or JSON without one. A `keyHash` other than 0 scrambles it.
    /// No table saves nothing, and no file loads as none; any other failure throws.
    void SaveToFile(const Engine::Table& table, const std::string& path, std::uint32_t keyHash,
                    std::string_view pbTypeName) const;
    Engine::Table LoadFromFile(const std::string& path, std::uint32_t keyHash, std::string_view pbTypeName) const;

    Engine::Task<> InitSingleton() override;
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
