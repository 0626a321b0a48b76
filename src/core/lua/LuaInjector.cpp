/*
 * Ties a scene object to a table made by the scripts. The sandbox is created on first demand or in
 * the creation hook, whichever comes first, and creation and removal both go through callbacks of
 * the bridge, so without a running script host they are skipped. The scripts call back into
 * `InitCache` to have the configured targets placed in the table.
 */
#include "core/lua/LuaInjector.h"

#include "core/lua/LuaManager.h"
#include "engine/base/Log.h"
#include "engine/base/types/Type.h"

namespace VEXA::Lua {
namespace {

using namespace Engine;

// Finds the transform that stands for a target. Transforms are tested first, so that they are
// accepted whatever `CanBeDisabled` says; another component counts only if it can be disabled. A
// null target fails all three casts and gives null.
Transform* TransformOf(Object* target) {
    if (auto* transform = dynamic_cast<Transform*>(target)) return transform;
    if (auto* object = dynamic_cast<SceneObject*>(target)) return &object->GetTransform();
    auto* component = dynamic_cast<Component*>(target);
    return component && component->CanBeDisabled() ? &component->GetTransform() : nullptr;
}

} // namespace

ENGINE_REGISTER(LuaInjector);
ENGINE_REGISTER(LuaInjector::InjectionEntry);

void LuaInjector::InjectionEntry::Describe(Type<InjectionEntry>& type) {
    type.Field("gasketName", &InjectionEntry::gasketName)
        .Field("componentName", &InjectionEntry::componentName)
        .Field("target", &InjectionEntry::target);
}

void LuaInjector::Describe(Type<LuaInjector>& type) {
    type.Base<DelegatedBehaviour>()
        .Field("m_luaScriptPath", &LuaInjector::m_luaScriptPath)
        .Field("m_injections", &LuaInjector::m_injections)
        .Property("Sandbox", &LuaInjector::Sandbox)
        .Property("Injections", &LuaInjector::Injections)
        .Method("UpdateScript(path = '')", &LuaInjector::UpdateScript)
        .Method("Unload()", &LuaInjector::Unload)
        .Method("InitCache(sandbox)", &LuaInjector::InitCache);
}

Table LuaInjector::Sandbox() {
    if (!m_sandbox) UpdateScript(m_luaScriptPath);
    return m_sandbox;
}

// The path is not remembered: after a later `Unload`, `Sandbox` runs the configured script again.
// The member is set before the script runs, so a script that asks for its sandbox gets this one
// instead of starting another.
void LuaInjector::UpdateScript(std::string path) {
    Unload();
    const auto lua = LuaManager::Instance();
    if (!lua || !lua->Bridge().CreateSandbox) return;
    m_sandbox = lua->Bridge().CreateSandbox(this);
    if (m_sandbox && !path.empty()) lua->DoAsset(path, m_sandbox, false);
}

void LuaInjector::Unload() {
    const Table sandbox = std::exchange(m_sandbox, nullptr);
    const auto lua = LuaManager::Instance();
    if (sandbox && lua && lua->Bridge().DestroySandbox) lua->Bridge().DestroySandbox(sandbox);
}

// For an entry "ui", "title" it looks up `self.ui`, makes it with `createGasket` if absent, and
// calls `setCache` on it with "title" and the target. The raw lookup ignores metatables, so an
// inherited value is not taken for a gasket. Nothing here stores a new gasket in `self`; entries
// that share a name rely on `createGasket` for that.
bool LuaInjector::InitCache(const Table& self) const {
    bool handledAny = false;
    // A copy, as the scripts that are called may set the field.
    for (const auto& [gasketName, componentName, target] : std::vector(m_injections)) {
        Transform* transform = TransformOf(target.Get());
        if (!transform) {
            Log::Warning(fmt::format("injectionEntry.target : {} not handlered", Value(target).ToString()));
            continue;
        }
        Value gasket = self.RawGet(gasketName);
        if (gasket.IsNone()) gasket = self.Get("createGasket").To<Function>().Call(self, transform, gasketName);
        gasket.To<Table>().Get("setCache").To<Function>().Call(gasket, componentName, target);
        handledAny = true;
    }
    return handledAny;
}

void LuaInjector::OnCreate() {
    DelegatedBehaviour::OnCreate();
    Sandbox();
}

} // namespace VEXA::Lua
