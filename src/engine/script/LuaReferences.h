#pragma once

#include "engine/base/types/Table.h"
#include "engine/script/LuaState.h"

namespace Engine::Lua {

/// Keeps a script value alive for C++. On its own it carries what has no other form there, such as a coroutine.
class Reference {
public:
    Reference(lua_State* lua, int index);
    Reference(const Reference&) = delete;
    ~Reference();

    LuaState& State() const { return *m_state; }
    const void* Address() const { return m_address; }

    /// Nil once the environment is closed. Throws when `lua` belongs to another one.
    void Push(lua_State* lua) const;

    /// For a caller who knows that `lua` is of the open environment.
    void PushUnchecked(lua_State* lua) const { lua_rawgeti(lua, LUA_REGISTRYINDEX, m_slot); }

private:
    std::shared_ptr<LuaState> m_state;
    const void* m_address;
    int m_slot;
};

class ScriptFunction final : public FunctionBody {
public:
    ScriptFunction(lua_State* lua, int index) : reference(lua, index) { ++reference.State().liveCallbacks; }
    ~ScriptFunction() override { StopCounting(); }

    void StopCounting() { reference.State().liveCallbacks -= std::exchange(m_isCounted, false); }

    void Invoke(Arguments arguments, Value* result) override { Invoke(arguments, std::span(result, result ? 1 : 0)); }

    /// For a caller who wants several results; those that the function does not give are none.
    void Invoke(Arguments arguments, std::span<Value> results);
    bool IsAlive() const override { return reference.State().IsOpen(); }
    Identity GetIdentity() const override;

    const Reference reference;

private:
    bool m_isCounted = true;
};

class ScriptTable final : public TableBody {
public:
    ScriptTable(lua_State* lua, int index) : reference(lua, index) {}

    const void* Identity() const override { return reference.State().IsOpen() ? reference.Address() : nullptr; }
    Value Get(const Value& key, bool raw) const override;
    void Set(const Value& key, const Value& value) override;
    ValueList Items() const override;
    ValuePairs Pairs() const override;

    const Reference reference;

private:
    /// Runs `work` with the table as the only value on the stack.
    template <class Work>
    void With(Work work) const;
};

} // namespace Engine::Lua
