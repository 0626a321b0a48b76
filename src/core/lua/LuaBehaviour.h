#pragma once

#include "core/lua/LuaInjector.h"

namespace VEXA::Lua {

/// Forwards the engine's hooks to the functions "Awake", "Start", "Update", "LateUpdate", "FixedUpdate",
/// "OnEnable", "OnDisable" and "OnDestroy" of its object's sandbox. The three frame functions are given the game
/// clock's delta. An absent function is skipped, and a failure is logged.
class LuaBehaviour : public Utility::DelegatedBehaviour {
public:
    /// Gives an object the script at `asset`, adding the two components that it needs, and returns the sandbox.
    static Engine::Table AttachLua(Engine::SceneObject& object, const std::string& asset);

    /// Reads the functions. The creation hook does so once; a later sandbox is not bound by itself.
    void BindTable(const Engine::Table& sandbox, bool autoAwake);

    /// Finds the object's injector, unless one is set.
    void DoValidate();

    static void Describe(Engine::Type<LuaBehaviour>& type);

protected:
    /// For a subclass to read further functions. It clears them in its destruction hook.
    virtual void BindTableExtra(const Engine::Table& /*sandbox*/) {}

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnFixedStep() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct ScriptFunctions {
        Action awake, start, onEnable, onDisable, onDestroy;
        Engine::Callable<void(float)> update, lateUpdate, fixedUpdate;
    };

    ScriptFunctions m_script;
    Engine::Handle<LuaInjector> m_injector;
};

} // namespace VEXA::Lua
