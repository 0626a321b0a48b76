#include "engine/script/LuaReferences.h"

#include "engine/script/LuaStack.h"

namespace Engine::Lua {

Reference::Reference(lua_State* lua, int index)
    : m_state(LuaState::Of(lua).shared_from_this()), m_address(lua_topointer(lua, index)) {
    luaL_checkstack(lua, 2, nullptr);
    lua_pushvalue(lua, index);
    m_slot = luaL_ref(lua, LUA_REGISTRYINDEX);
}

Reference::~Reference() {
    if (m_state->IsOpen() && lua_checkstack(m_state->Lua(), 1)) luaL_unref(m_state->Lua(), LUA_REGISTRYINDEX, m_slot);
}

void Reference::Push(lua_State* lua) const {
    if (!m_state->IsOpen()) return lua_pushnil(lua);
    if (m_state.get() != &LuaState::Of(lua)) throw Error("a script value cannot pass into another environment");
    PushUnchecked(lua);
}

void ScriptFunction::Invoke(Arguments arguments, std::span<Value> results) {
    LuaState& state = reference.State();
    if (!state.IsOpen()) return;
    LuaState::Entry entry(state);
    lua_State* lua = state.Lua();
    const int count = static_cast<int>(arguments.size());
    if (arguments.size() > Arguments::Capacity && !lua_checkstack(lua, count + LuaState::Entry::Room))
        throw Error("too many arguments for a script function");

    reference.PushUnchecked(lua);
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i].GetKind() == Value::Kind::Number) lua_pushnumber(lua, arguments[i].AsNumber());
        else Push(lua, arguments[i]);
    }
    // From here on `this` may be gone.
    int place = -static_cast<int>(results.size());
    entry.Call(count, -place);
    for (Value& result : results) result = ToValue(lua, place++);
    if (results.empty()) entry.MarkBalanced();
}

FunctionBody::Identity ScriptFunction::GetIdentity() const {
    return {reinterpret_cast<std::uintptr_t>(reference.Address()),
            reinterpret_cast<std::uintptr_t>(&reference.State())};
}

template <class Work>
void ScriptTable::With(Work work) const {
    reference.State().Protected([&](lua_State* lua) {
        reference.PushUnchecked(lua);
        work(lua);
    });
}

Value ScriptTable::Get(const Value& key, bool raw) const {
    Value found;
    With([&](lua_State* lua) {
        Push(lua, key);
        raw ? lua_rawget(lua, 1) : lua_gettable(lua, 1);
        found = ToValue(lua, -1);
    });
    return found;
}

void ScriptTable::Set(const Value& key, const Value& value) {
    With([&](lua_State* lua) {
        Push(lua, key);
        Push(lua, value);
        lua_settable(lua, 1);
    });
}

ValueList ScriptTable::Items() const {
    ValueList items;
    With([&](lua_State* lua) {
        for (lua_Integer i = 1; lua_rawgeti(lua, 1, i) != LUA_TNIL; ++i, lua_pop(lua, 1))
            items.push_back(ToValue(lua, -1));
    });
    return items;
}

ValuePairs ScriptTable::Pairs() const {
    ValuePairs pairs;
    With([&](lua_State* lua) {
        for (lua_pushnil(lua); lua_next(lua, 1); lua_pop(lua, 1))
            pairs.emplace_back(ToValue(lua, -2), ToValue(lua, -1));
    });
    return pairs;
}

} // namespace Engine::Lua
