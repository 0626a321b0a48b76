/*
 * Keeps one script environment and carries calls between C++ and the scripts in both directions.
 * `Init` builds the environment, gives it a module loader and the global flags, and runs the init
 * module last, since that module may already use all of these. `DoAsset` and `GC` then work
 * through callbacks that the scripts supplied, while `DoString` and `ReadModule` do not. Both ways
 * of closing empty the callbacks first, because each one is a script function held by C++.
 */
#include "core/lua/LuaBridge.h"

#include "core/log/LogTool.h"
#include "core/lua/LuaInjector.h"
#include "core/time/AsyncBehaviour.h"
#include "core/util/Text.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/base/types/Type.h"
#include "proto/LuaModules.h"

namespace VEXA::Lua {
namespace {

using namespace Engine;
using Debug::LogTool;
using Utility::AsyncBehaviour;

constexpr int DisposalAttempts = 3;
constexpr float SecondsBetweenAttempts = 1;

// Takes the pointer by value, so that the environment outlives the waits even if the bridge lets
// go of it meanwhile.
Task<> DisposePatiently(std::shared_ptr<LuaEnvironment> environment) {
    // Objects destroyed in this frame keep their callbacks until it ends, which is nobody's fault.
    if (!environment->Dispose()) co_await AsyncBehaviour::NextUpdate();

    // The test reads the counter before lowering it, so with 3 attempts the body sees 2, 1 and 0,
    // and those are the numbers logged. A wait follows the last failure too, which puts the forced
    // disposal about three seconds after the first pass.
    for (int retries = DisposalAttempts; retries-- > 0;) {
        if (environment->Dispose()) co_return LogTool::LogInfo("Lua", "LuaEnv dispose succeed.");
        co_await AsyncBehaviour::ForSeconds(SecondsBetweenAttempts);
        LogTool::LogWarning("Lua", "LuaEnv dispose failed, try again later: {}", retries);
    }
    environment->ForceDispose();
    LogTool::LogWarning("Lua", "LuaEnv force disposed.");
}

} // namespace

ENGINE_REGISTER(LuaBridge);

// The callbacks are registered as properties so that the init module can assign them. Defaults
// such as `forceReload = false` stand only in these signature strings; a C++ caller of `DoAsset`
// must pass the argument.
void LuaBridge::Describe(Type<LuaBridge>& type) {
    type.PrivateField("m_searchPath", &LuaBridge::m_searchPath)
        .Property("DoChunk", &LuaBridge::DoChunk)
        .Property("CollectGarbage", &LuaBridge::CollectGarbage)
        .Property("CreateSandbox", &LuaBridge::CreateSandbox)
        .Property("DestroySandbox", &LuaBridge::DestroySandbox)
        .Property("JsonDecode", &LuaBridge::JsonDecode)
        .Property("JsonEncode", &LuaBridge::JsonEncode)
        .Property("ProtobufEncode", &LuaBridge::ProtobufEncode)
        .Property("ProtobufDecode", &LuaBridge::ProtobufDecode)
        .Property("ProtobufDump", &LuaBridge::ProtobufDump)
        .Property("CreateDataBindingProxy", &LuaBridge::CreateDataBindingProxy)
        .Property("Global", &LuaBridge::Global)
        .Method("NewTable()", &LuaBridge::NewTable)
        .Method("DoString(code, chunkName = 'chunk', env)", &LuaBridge::DoString)
        .Method("DoAsset(path, env, forceReload = false)", &LuaBridge::DoAsset)
        .Method("ReadModule(requirePath)", &LuaBridge::ReadModule)
        .Method("Tick()", &LuaBridge::Tick)
        .Method("GC()", &LuaBridge::GC);
}

// A second call while an environment exists changes nothing, and its loader is dropped. The
// environment must be stored before the last two steps, which reach it through `Global` and
// `Started`.
void LuaBridge::Init(Loader loader) {
    if (m_luaEnv) return;
    m_luaEnv = std::make_shared<LuaEnvironment>();
    m_loader = std::move(loader);
    m_luaEnv->SetModuleLoader([this](std::string_view name) { return ReadModule(name); });
    Proto::PreloadLuaModules(*m_luaEnv);
    DefineFlags();
    RunInitModule();
}

Task<> LuaBridge::Release() {
    const auto environment = m_luaEnv;
    if (!environment) co_return;
    ClearCallbacks();
    co_await DisposePatiently(environment);
    // `Close` may have taken the environment during the wait, and `Init` may have started another.
    // Only the one disposed here is cleared, so a newer one survives.
    if (m_luaEnv == environment) m_luaEnv = nullptr;
}

void LuaBridge::Close() {
    ClearCallbacks();
    // The member is emptied before the disposal, so code that runs during it finds no environment,
    // and a second `Close` has nothing left to dispose.
    if (const auto environment = std::exchange(m_luaEnv, nullptr)) environment->ForceDispose();
}

ValueList LuaBridge::DoString(std::string_view code, std::string_view chunkName, const Table& env) const {
    return Started().DoString(code, chunkName, env);
}

// A missing path gives an empty value without touching the scripts. Any other path needs
// `DoChunk`, so this works only once the init module has run.
Value LuaBridge::DoAsset(std::optional<std::string_view> path, const Table& env, bool forceReload) const {
    return path ? DoChunk(*path, env, forceReload) : Value();
}

// The order of `m_searchPath` decides which source wins: with paths "a" and "b", a module present
// in both comes from "a". If the list is empty the loader is never asked, and every name fails.
std::optional<Bytes> LuaBridge::ReadModule(std::string_view requirePath) const {
    for (const std::string& searchPath : m_searchPath)
        if (std::optional<Bytes> source = m_loader(searchPath, requirePath)) return source;
    LogTool::Assert(false, fmt::format("Failed to load lua script: {}", requirePath));
    return std::nullopt;
}

void LuaBridge::Tick() const {
    if (m_luaEnv) m_luaEnv->Tick();
}

void LuaBridge::GC() const {
    Tick();
    if (CollectGarbage) CollectGarbage();
}

LuaEnvironment& LuaBridge::Started() const {
    if (!m_luaEnv) throw Error("the Lua environment is not running");
    return *m_luaEnv;
}

// Must run before the init module, which may test the flags. A line `FOO` in the asset "macros"
// sets the global `__FOO`; without that asset only the four fixed flags are set.
void LuaBridge::DefineFlags() const {
    const Table global = Global();
    for (const char* flag : {"__LUA_CLIENT", "__QUARN_ANDROID", "__USING_GL", "__CI_MODE"}) global.Set(flag, true);
    if (const auto* macros = Resources::Load<TextAsset>("macros"))
        for (const std::string_view line : Utility::Text::Split(macros->GetBytes(), '\n'))
            global.Set(fmt::format("__{}", line), true);
}

void LuaBridge::RunInitModule() {
    const Value module = DoString("return require 'vexa_init'", "chunk").at(0);
    const auto init = module.Or<Function>();
    if (!init) throw Error("the module 'vexa_init' must return a function, not {}", module.Description());
    // `shared_from_this` requires that a shared pointer owns the bridge, as the one in
    // `LuaManager` does; otherwise it throws.
    init.Call(ValueList{&TypeOf<ValueMap>(), &TypeOf<OrderedMap<std::string, std::string>>()}, shared_from_this());
}

// A new callback member must be added to this list too. One left out would still hold its script
// function during `Release`, which then ends in a forced disposal.
void LuaBridge::ClearCallbacks() {
    for (Function* callback : std::initializer_list<Function*>{
             &DoChunk, &CollectGarbage, &CreateSandbox, &DestroySandbox, &JsonDecode, &JsonEncode, &ProtobufEncode,
             &ProtobufDecode, &ProtobufDump, &CreateDataBindingProxy})
        *callback = nullptr;
}

} // namespace VEXA::Lua
