#pragma once

#include "engine/base/async/Task.h"
#include "engine/script/LuaEnvironment.h"

namespace VEXA::Lua {

class LuaInjector;

/// The Lua environment, and the services that the client asks of the scripts. The module "vexa_init" is handed the
/// bridge and fills in its callbacks; they are empty before `Init` and from `Release` on.
class LuaBridge : public std::enable_shared_from_this<LuaBridge> {
public:
    using Table = Engine::Table;
    using Loader =
        std::function<std::optional<Engine::Bytes>(std::string_view searchPath, std::string_view requirePath)>;

    /// Starts an environment, unless there is one. Throws when the init module is missing or fails.
    void Init(Loader loader);

    /// Closes the environment. While C++ still holds script functions it tries for three seconds, and then by force.
    Engine::Task<> Release();
    void Dispose() { Release(); }

    /// Closes it now, for the end of the application.
    void Close();

    /// Both are none without an environment; the next two then throw.
    Engine::LuaEnvironment* Env() const { return m_luaEnv.get(); }
    Table Global() const { return m_luaEnv ? m_luaEnv->Global() : nullptr; }
    Table NewTable() const { return Started().NewTable(); }
    Engine::ValueList DoString(std::string_view code, std::string_view chunkName, const Table& env = nullptr) const;

    /// Runs a script of the content with `env` in place of the globals.
    Engine::Value DoAsset(std::optional<std::string_view> path, const Table& env, bool forceReload) const;

    /// What `require` would run: the source from the first search path that has it. A miss is logged.
    std::optional<Engine::Bytes> ReadModule(std::string_view requirePath) const;

    void Tick() const;

    /// A tick, and then the scripts' own collection.
    void GC() const;

    static void Describe(Engine::Type<LuaBridge>& type);

    Engine::Callable<Engine::Value(std::string_view path, const Table& env, bool forceReload)> DoChunk;
    Engine::Action CollectGarbage;
    Engine::Callable<Table(LuaInjector* injector)> CreateSandbox;
    Engine::Callable<void(const Table& sandbox)> DestroySandbox;
    Engine::Callable<Table(std::string_view json)> JsonDecode;
    Engine::Callable<std::string(const Table& table)> JsonEncode;
    Engine::Callable<Engine::Bytes(std::string_view typeName, const Table& table)> ProtobufEncode;
    Engine::Callable<Table(std::string_view typeName, Engine::ByteView bytes)> ProtobufDecode;
    Engine::Callable<std::string(std::string_view typeName, const Table& table, int option)> ProtobufDump;
    Engine::Callable<Table()> CreateDataBindingProxy;

private:
    Engine::LuaEnvironment& Started() const;
    void DefineFlags() const;
    void RunInitModule();
    void ClearCallbacks();

    std::shared_ptr<Engine::LuaEnvironment> m_luaEnv;
    Loader m_loader;
    std::vector<std::string> m_searchPath;
};

} // namespace VEXA::Lua
