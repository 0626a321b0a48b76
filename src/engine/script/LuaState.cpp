/*
 * Runs C++ work and script functions on one Lua machine and turns Lua errors into ScriptErrors
 * that carry a traceback. The outermost Entry uses the handler that the constructor left in slot
 * 1, and nested ones push their own through PushHandler; a failed call ends in ThrowTop. The depth
 * that entries count also decides whether Close frees the machine at once or leaves that to the
 * last Entry.
 */
#include "engine/script/LuaState.h"

#include <cstring>
#include <utility>

namespace Engine {
namespace {

int AddTraceback(lua_State* lua) {
    const char* message = luaL_tolstring(lua, 1, nullptr);
    // An error that has crossed C++ on its way up brings the deepest traceback along.
    if (!std::strstr(message, "\nstack traceback:")) luaL_traceback(lua, lua, message, 1);
    return 1;
}

std::string MessageAtTop(lua_State* lua) {
    return lua_type(lua, -1) == LUA_TSTRING ? lua_tostring(lua, -1) : "unknown script error";
}

} // namespace

LuaState::LuaState() : m_lua(luaL_newstate()) {
    if (!m_lua) throw std::bad_alloc();
    *static_cast<LuaState**>(lua_getextraspace(m_lua)) = this;
    lua_atpanic(m_lua, [](lua_State* lua) -> int { throw ScriptError(MessageAtTop(lua)); });
    PushHandler(); // stays at the bottom, for calls from outside any script
}

void LuaState::Close() {
    if (!std::exchange(m_isOpen, false)) return;
    // The reference to itself keeps this object alive until the outermost Entry calls Free.
    if (m_depth > 0) m_closing = shared_from_this();
    else Free();
}

int LuaState::PushHandler() {
    if (!lua_checkstack(m_lua, Entry::Room + 1)) throw ScriptError("the script stack is full");
    lua_pushcfunction(m_lua, AddTraceback);
    return lua_gettop(m_lua);
}

void LuaState::RunProtected(void (*work)(lua_State*, void*), void* context) {
    struct Job {
        void (*work)(lua_State*, void*);
        void* context;
        std::exception_ptr failure;
    } job{work, context};

    if (!m_isOpen) throw Error("the script environment is closed");
    Entry entry(*this);
    lua_pushcfunction(m_lua, [](lua_State* lua) {
        Job& given = *static_cast<Job*>(lua_touserdata(lua, 1));
        lua_pop(lua, 1);
        try {
            given.work(lua, given.context);
        } catch (const std::exception&) {
            // The exception must not unwind through lua_pcall, so it waits in the job and is
            // rethrown after the call.
            given.failure = std::current_exception();
        }
        return 0;
    });
    lua_pushlightuserdata(m_lua, &job);
    entry.Call(1, 0);
    if (job.failure) std::rethrow_exception(job.failure);
}

void LuaState::ThrowTop() {
    throw ScriptError(MessageAtTop(m_lua));
}

void LuaState::Free() {
    // Held until the function ends, since m_closing may be the last reference to this object.
    const auto self = std::move(m_closing);
    m_isOpen = false;
    if (lua_State* lua = std::exchange(m_lua, nullptr)) lua_close(lua);
}

} // namespace Engine
