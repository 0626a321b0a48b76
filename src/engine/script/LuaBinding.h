#pragma once

#include "engine/base/types/Value.h"

struct lua_State;

/// What scripts see of the type registry. Metatables and their members are made when a script first meets them.
namespace Engine::Lua {

/// A new userdata for a live object or a record.
void PushInstance(lua_State* lua, const Value& instance);

/// The one userdata of a type: its statics, enumerators and nested types, and its constructor when called.
void PushType(lua_State* lua, const TypeInfo& type);

/// A table of the types and namespaces whose full names begin with `prefix`; others read as nil.
void PushNamespace(lua_State* lua, std::string_view prefix);

} // namespace Engine::Lua
