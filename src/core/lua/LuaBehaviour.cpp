/*
 * Runs a Lua script as a component: the injector supplies the sandbox table, BindTable copies its
 * hook functions into m_script, and the engine's hooks call them. AttachLua sets up both
 * components on an object. Script code can destroy the behaviour or its object, so IsAlive is
 * asked again after steps that may run it.
 */
#include "core/lua/LuaBehaviour.h"

#include "core/time/Timer.h"
#include "core/util/Extensions.h"
#include "engine/base/Log.h"
#include "engine/base/types/Type.h"

namespace VEXA::Lua {

using namespace Engine;
using Utility::Extensions;
using Utility::Timer;

ENGINE_REGISTER(LuaBehaviour);

void LuaBehaviour::Describe(Type<LuaBehaviour>& type) {
    type.Base<DelegatedBehaviour>()
        .Field("m_injector", &LuaBehaviour::m_injector)
        .Static("AttachLua(object, asset)", &LuaBehaviour::AttachLua)
        .Method("BindTable(sandbox, autoAwake = false)", &LuaBehaviour::BindTable)
        .Method("DoValidate()", &LuaBehaviour::DoValidate);
}

// Gives an empty table if the injector did not survive the loading.
Table LuaBehaviour::AttachLua(SceneObject& object, const std::string& asset) {
    const auto load = [&](LuaInjector& injector) { injector.UpdateScript(asset); };
    Handle<LuaInjector> injector = object.GetComponent<LuaInjector>();
    // A new one is loaded ahead of its creation hook, which would make a sandbox of its own first.
    if (injector) load(*injector);
    else injector = object.AddComponent<LuaInjector>(load);

    // The behaviour comes after the loaded injector, so that its OnCreate finds a finished sandbox
    // to bind.
    if (object.IsAlive()) object.GetOrAddComponent<LuaBehaviour>();
    return injector ? injector->Sandbox() : nullptr;
}

// Replaces all the hooks at once. A name that is missing or holds no function reads as an empty
// Function, so nothing of an earlier table stays behind.
void LuaBehaviour::BindTable(const Table& sandbox, bool autoAwake) {
    const auto read = [&](std::string_view name, Function& function) { function = sandbox.Get(name).Or<Function>(); };
    read("Awake", m_script.awake);
    read("Start", m_script.start);
    read("LateUpdate", m_script.lateUpdate);
    read("FixedUpdate", m_script.fixedUpdate);
    read("OnEnable", m_script.onEnable);
    read("Update", m_script.update);
    read("OnDisable", m_script.onDisable);
    read("OnDestroy", m_script.onDestroy);
    if (autoAwake) Extensions::SafeInvoke(m_script.awake);
    // Awake may have destroyed this behaviour, and then the extra binding is left out.
    if (IsAlive()) BindTableExtra(sandbox);
}

void LuaBehaviour::DoValidate() {
    if (!m_injector) m_injector = GetComponent<LuaInjector>();
}

void LuaBehaviour::OnCreate() {
    DelegatedBehaviour::OnCreate();
    DoValidate();
    // Without an injector the behaviour stays on the object with empty hooks.
    if (!m_injector) return;
    // IsAlive is asked after Sandbox(), not before, so that it also covers what happened while the
    // table was fetched.
    if (const Table sandbox = m_injector->Sandbox(); sandbox && IsAlive()) BindTable(sandbox, true);
}

void LuaBehaviour::OnFirstFrame() {
    Extensions::SafeInvoke(m_script.start);
}

void LuaBehaviour::OnFrame() {
    Extensions::SafeInvoke(m_script.update, Timer::deltaTime());
}

void LuaBehaviour::OnLateFrame() {
    Extensions::SafeInvoke(m_script.lateUpdate, Timer::deltaTime());
}

void LuaBehaviour::OnFixedStep() {
    Extensions::SafeInvoke(m_script.fixedUpdate, Timer::deltaTime());
}

void LuaBehaviour::OnEnable() {
    // The base hook runs ahead of the script's here and in OnDisable; OnDestroy turns this round,
    // so that the script still finds the base intact.
    DelegatedBehaviour::OnEnable();
    Extensions::SafeInvoke(m_script.onEnable);
}

void LuaBehaviour::OnDisable() {
    DelegatedBehaviour::OnDisable();
    Extensions::SafeInvoke(m_script.onDisable);
}

void LuaBehaviour::OnDestroy() {
    // The order matters: the script's own hook needs its sandbox, and the function references are
    // dropped before the injector unloads what they refer to.
    Extensions::SafeInvoke(m_script.onDestroy);
    m_script = {};
    // The exchange clears the field first, so a nested call cannot unload the injector twice.
    if (const auto injector = std::exchange(m_injector, nullptr)) Contained([&] { injector->Unload(); });
    DelegatedBehaviour::OnDestroy();
}

} // namespace VEXA::Lua
