#pragma once

#include <string>
#include <string_view>

struct lua_State;

// JSON text to and from script values. Bad input throws an `Error` that gives the place.
namespace VEXA::Proto {

void PushJson(lua_State* lua, std::string_view text);
std::string WriteJson(lua_State* lua, int index);

} // namespace VEXA::Proto
