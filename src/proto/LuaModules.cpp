/*
 * Builds two Lua library tables, one for JSON text and one for encoded messages, from C functions
 * that take their arguments off the Lua stack. The message functions first turn the type name into
 * a descriptor through MessageRegistry, then hand the table or the bytes to the encoder or
 * decoder. PreloadLuaModules registers one opener per table, and the tables are filled when an
 * opener runs.
 */
#include "proto/LuaModules.h"

#include "engine/script/LuaEnvironment.h"
#include "engine/script/LuaStack.h"
#include "proto/MessageParser.h"
#include "proto/MessageRegistry.h"
#include "proto/modules/JsonTables.h"
#include "proto/modules/TableDecoder.h"
#include "proto/modules/TableEncoder.h"

#include <google/protobuf/message.h>

namespace VEXA::Proto {
namespace {

using Engine::Lua::Guarded;

// luaL_checktype converts nothing, so a number is refused instead of being taken as its digits.
std::string_view TextArgument(lua_State* lua, int index) {
    luaL_checktype(lua, index, LUA_TSTRING);
    return Engine::Lua::Borrow(lua, index).AsText();
}

const pb::Descriptor& TypeArgument(lua_State* lua) {
    const std::string_view name = TextArgument(lua, 1);
    const pb::Descriptor* type = MessageRegistry::FindMessage(name);
    if (!type) throw Engine::Error("unknown message type '{}'", name);
    return *type;
}

int ReturnText(lua_State* lua, std::string_view text) {
    lua_pushlstring(lua, text.data(), text.size());
    return 1;
}

int JsonDecode(lua_State* lua) {
    PushJson(lua, TextArgument(lua, 1));
    return 1;
}

int JsonEncode(lua_State* lua) {
    // Nil is a value to encode, but a call with no argument at all is an error.
    luaL_checkany(lua, 1);
    return ReturnText(lua, WriteJson(lua, 1));
}

int ProtobufDecode(lua_State* lua) {
    const pb::Descriptor& type = TypeArgument(lua);
    PushDecodedTable(lua, type, TextArgument(lua, 2));
    return 1;
}

int ProtobufEncode(lua_State* lua) {
    return ReturnText(lua, EncodeTable(lua, TypeArgument(lua), 2));
}

int ProtobufDump(lua_State* lua) {
    const pb::Descriptor& type = TypeArgument(lua);
    // A third argument that is absent or nil counts as 0, which gives the text over several lines.
    const bool onOneLine = luaL_optinteger(lua, 3, 0) != 0;
    const auto message = MessageRegistry::Create(type);
    // The table goes through its encoded form, so the text shows what encoding keeps of it.
    ParseMessage(*message, EncodeTable(lua, type, 2));
    return ReturnText(lua, onOneLine ? message->ShortDebugString() : message->Utf8DebugString());
}

// The empty last entry is where luaL_setfuncs stops.
constexpr luaL_Reg JsonFunctions[] = {{"decode", Guarded<JsonDecode>}, {"encode", Guarded<JsonEncode>}, {}};
constexpr luaL_Reg ProtobufFunctions[] = {
    {"decode", Guarded<ProtobufDecode>}, {"encode", Guarded<ProtobufEncode>}, {"dump", Guarded<ProtobufDump>}, {}};

// The list is a template argument because a plain lua_CFunction carries no data, so each module
// needs a function of its own.
template <const luaL_Reg* Functions>
int Open(lua_State* lua) {
    lua_newtable(lua);
    luaL_setfuncs(lua, Functions, 0);
    return 1;
}

} // namespace

void PreloadLuaModules(Engine::LuaEnvironment& environment) {
    environment.Preload("json", Open<JsonFunctions>);
    environment.Preload("protobuf", Open<ProtobufFunctions>);
}

} // namespace VEXA::Proto
