#pragma once

#include "engine/base/types/Value.h"
#include "engine/script/LuaState.h"

/// Values on their way to and from a Lua stack, for the binding and for native modules.
namespace Engine::Lua {

/// A destroyed object, and a reference into a closed environment, become nil. Lists and maps become new tables.
void Push(lua_State* lua, const Value& value);

Value ToValue(lua_State* lua, int index);

/// The same, except that a text is not copied: the value must not outlive the stack slot.
Value Borrow(lua_State* lua, int index);

/// The object, record or type at that place, if it holds one.
const Value* HostValueAt(lua_State* lua, int index);

/// Raises a Lua error at the calling script's position, with `context` in front unless the message begins with it.
int Raise(lua_State* lua, std::string_view context, std::string_view message);

/// Makes a function that may throw fit to be called by Lua: `lua_pushcfunction(lua, Lua::Guarded<Encode>)`.
template <int (*Code)(lua_State*)>
int Guarded(lua_State* lua) {
    try {
        return Code(lua);
    } catch (const std::exception& failure) {
        return Raise(lua, "", failure.what());
    }
}

} // namespace Engine::Lua
