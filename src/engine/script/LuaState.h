#pragma once

#include "engine/base/Error.h"

#include <lua.hpp>

#include <memory>

namespace Engine {

/// A Lua error on the C++ side. Its message ends with the script's traceback.
class ScriptError : public Error {
public:
    using Error::Error;
};

/// A virtual machine, shared by its environment and by every reference into it, so that a reference which
/// outlives the machine can tell.
class LuaState : public std::enable_shared_from_this<LuaState> {
public:
    /// One use of the main thread's stack, which is restored afterwards. A machine that was closed meanwhile is
    /// freed when the outermost use ends.
    class Entry {
    public:
        /// Values that may be pushed without asking for room.
        static constexpr int Room = 24;

        explicit Entry(LuaState& state) : m_state(state), m_handler(state.m_depth == 0 ? 1 : state.PushHandler()) {
            ++state.m_depth;
        }
        Entry(const Entry&) = delete;

        ~Entry() {
            if (!m_isBalanced) lua_settop(m_state.m_lua, m_state.m_depth == 1 ? 1 : m_handler - 1);
            if (--m_state.m_depth == 0 && m_state.m_closing) m_state.Free();
        }

        /// Calls the function below the arguments. Throws a `ScriptError`.
        void Call(int arguments, int results) {
            if (lua_pcall(m_state.m_lua, arguments, results, m_handler) != LUA_OK) m_state.ThrowTop();
        }

        /// The caller has left nothing on the stack, which saves the frame hooks a call into the library.
        void MarkBalanced() { m_isBalanced = m_state.m_depth == 1; }

    private:
        LuaState& m_state;
        int m_handler;
        bool m_isBalanced = false;
    };

    LuaState();
    LuaState(const LuaState&) = delete;
    ~LuaState() { Free(); }

    static LuaState& Of(lua_State* lua) { return **static_cast<LuaState**>(lua_getextraspace(lua)); }

    lua_State* Lua() const { return m_lua; }
    bool IsOpen() const { return m_isOpen; }

    /// References are inert from here on, also when a script is running and the machine has to outlast it.
    void Close();

    /// Runs `work(lua)` on an empty stack where it may raise Lua errors, which come out as `ScriptError`.
    template <class Work>
    void Protected(Work work) {
        RunProtected([](lua_State* lua, void* context) { (*static_cast<Work*>(context))(lua); }, &work);
    }

    /// How many script functions C++ holds.
    int liveCallbacks = 0;

private:
    int PushHandler();
    void RunProtected(void (*work)(lua_State*, void*), void* context);
    [[noreturn]] void ThrowTop();
    void Free();

    lua_State* m_lua;
    int m_depth = 0;
    bool m_isOpen = true;
    std::shared_ptr<LuaState> m_closing;
};

} // namespace Engine
