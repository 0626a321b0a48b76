#include "engine/script/LuaEnvironment.h"

#include "engine/base/Log.h"
#include "engine/script/LuaBinding.h"
#include "engine/script/LuaReferences.h"
#include "engine/script/LuaStack.h"

namespace Engine {
namespace {

/// Pushes the compiled chunk. Compiled code is refused: the machine does not check it, and content is untrusted.
void Load(lua_State* lua, std::string_view code, std::string_view chunkName) {
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    if (code.starts_with(ByteOrderMark)) code.remove_prefix(ByteOrderMark.size());
    const std::string name = fmt::format("@{}", chunkName);
    if (luaL_loadbufferx(lua, code.data(), code.size(), name.c_str(), "t") != LUA_OK) lua_error(lua);
}

int Print(lua_State* lua) {
    std::string line;
    for (int i = 1, count = lua_gettop(lua); i <= count; ++i, lua_pop(lua, 1)) {
        if (i > 1) line += '\t';
        luaL_tolstring(lua, i, nullptr);
        line += Lua::Borrow(lua, -1).AsText();
    }
    Log::Information(line);
    return 0;
}

/// The upvalue is a function from a module's name to its source.
int SearchModule(lua_State* lua) {
    const char* name = luaL_checkstring(lua, 1);
    lua_pushvalue(lua, lua_upvalueindex(1));
    lua_pushvalue(lua, 1);
    lua_call(lua, 1, 1);
    if (lua_isnil(lua, -1)) lua_pushfstring(lua, "no script '%s' in the content", name);
    else Load(lua, Lua::Borrow(lua, -1).AsText(), name);
    return 1;
}

void PushSearchers(lua_State* lua) {
    luaL_getsubtable(lua, LUA_REGISTRYINDEX, LUA_LOADED_TABLE);
    lua_getfield(lua, -1, LUA_LOADLIBNAME);
    lua_getfield(lua, -1, "searchers");
}

/// False when the coroutine has ended.
bool Resume(lua_State* lua, lua_State* thread) {
    if (lua_status(thread) != LUA_YIELD && (lua_status(thread) != LUA_OK || lua_gettop(thread) == 0)) return false;
    int results = 0;
    const int status = lua_resume(thread, lua, 0, &results);
    if (status != LUA_OK && status != LUA_YIELD) {
        lua_xmove(thread, lua, 1);
        luaL_traceback(lua, thread, luaL_tolstring(lua, -1, nullptr), 0);
        lua_error(lua);
    }
    lua_pop(thread, results);
    return status == LUA_YIELD;
}

} // namespace

LuaEnvironment::LuaEnvironment() : m_state(std::make_shared<LuaState>()) {
    m_state->Protected([](lua_State* lua) {
        luaL_openlibs(lua);
        lua_register(lua, "print", Lua::Guarded<Print>);
        Lua::PushNamespace(lua, "");
        lua_setglobal(lua, "Host");

        // The first searcher serves `Preload`; the others look through the disk.
        PushSearchers(lua);
        for (auto i = static_cast<lua_Integer>(lua_rawlen(lua, -1)); i > 1; --i) {
            lua_pushnil(lua);
            lua_rawseti(lua, -2, i);
        }
    });
}

void LuaEnvironment::SetModuleLoader(ModuleLoader loader) {
    m_state->Protected([&](lua_State* lua) {
        PushSearchers(lua);
        Lua::Push(lua, Callable<std::optional<Bytes>(std::string_view)>(std::move(loader)));
        lua_pushcclosure(lua, Lua::Guarded<SearchModule>, 1);
        lua_seti(lua, -2, 2);
    });
}

void LuaEnvironment::Preload(const char* name, int (*open)(lua_State*)) {
    m_state->Protected([&](lua_State* lua) {
        luaL_getsubtable(lua, LUA_REGISTRYINDEX, LUA_PRELOAD_TABLE);
        lua_pushcfunction(lua, open);
        lua_setfield(lua, -2, name);
    });
}

Table LuaEnvironment::Global() const {
    Table global;
    m_state->Protected([&](lua_State* lua) {
        lua_pushglobaltable(lua);
        global = Lua::ToValue(lua, -1).To<Table>();
    });
    return global;
}

Table LuaEnvironment::NewTable() const {
    Table table;
    m_state->Protected([&](lua_State* lua) {
        lua_newtable(lua);
        table = Lua::ToValue(lua, -1).To<Table>();
    });
    return table;
}

ValueList LuaEnvironment::DoString(std::string_view code, std::string_view chunkName, const Table& environment) const {
    ValueList results;
    m_state->Protected([&](lua_State* lua) {
        Load(lua, code, chunkName);
        if (environment) {
            Lua::Push(lua, environment);
            lua_setupvalue(lua, -2, 1);
        }
        lua_call(lua, 0, LUA_MULTRET);
        for (int i = 1; i <= lua_gettop(lua); ++i) results.push_back(Lua::ToValue(lua, i));
    });
    return results;
}

Callable<bool()> LuaEnvironment::LoadCoroutine(std::string_view code, std::string_view chunkName) const {
    lua_State* thread = nullptr;
    std::shared_ptr<Lua::Reference> keeper;
    m_state->Protected([&](lua_State* lua) {
        thread = lua_newthread(lua);
        keeper = std::make_shared<Lua::Reference>(lua, -1);
        Load(lua, code, chunkName);
        lua_xmove(lua, thread, 1);
    });
    return [thread, keeper] {
        bool goesOn = false;
        if (keeper->State().IsOpen()) keeper->State().Protected([&](lua_State* lua) { goesOn = Resume(lua, thread); });
        return goesOn;
    };
}

void LuaEnvironment::Tick() {
    m_state->Protected([](lua_State* lua) { lua_gc(lua, LUA_GCSTEP, 0); });
}

bool LuaEnvironment::Dispose() {
    // What one collection finalises may have held the functions that hold the next thing.
    for (int before = 0; IsOpen() && m_state->liveCallbacks > 0;) {
        if (std::exchange(before, m_state->liveCallbacks) == m_state->liveCallbacks) return false;
        m_state->Protected([](lua_State* lua) {
            lua_gc(lua, LUA_GCCOLLECT);
            lua_gc(lua, LUA_GCCOLLECT);
        });
    }
    ForceDispose();
    return true;
}

void LuaEnvironment::ForceDispose() {
    m_state->Close();
}

void LuaEnvironment::HoldLoosely(const Function& function) {
    if (auto* script = dynamic_cast<Lua::ScriptFunction*>(function.GetBody().get())) script->StopCounting();
}

bool LuaEnvironment::IsOpen() const {
    return m_state->IsOpen();
}

} // namespace Engine
