#pragma once

#include "core/component/DelegatedBehaviour.h"

namespace VEXA::Lua {

/// Owns a scene object's sandbox: a table, made by the scripts, in which the object's script has its own globals.
class LuaInjector final : public Utility::DelegatedBehaviour {
public:
    /// Something in the template that the script reaches as `<gasketName>.<componentName>`.
    struct InjectionEntry {
        std::string gasketName;
        std::string componentName;
        Engine::Handle<Engine::Object> target;

        static void Describe(Engine::Type<InjectionEntry>& type);
    };

    /// Made from the configured script if there is none yet; none without a Lua host.
    Engine::Table Sandbox();

    /// Replaces the sandbox by a new one, and runs the script at `path` in it unless that is empty.
    void UpdateScript(std::string path);

    /// Hands the sandbox back to the scripts. Destroying the injector alone does not.
    void Unload();

    const std::vector<InjectionEntry>& Injections() const { return m_injections; }

    /// For the scripts: puts each injection into its gasket in the sandbox `self`. False when there was none to put.
    bool InitCache(const Engine::Table& self) const;

    static void Describe(Engine::Type<LuaInjector>& type);

private:
    void OnCreate() override;

    std::string m_luaScriptPath;
    std::vector<InjectionEntry> m_injections;
    Engine::Table m_sandbox;
};

} // namespace VEXA::Lua
