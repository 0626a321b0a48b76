#pragma once

namespace Engine {
class LuaEnvironment;
}

namespace VEXA::Proto {

/// Lets scripts `require` two native modules, whose functions have the signatures of the bridge's callbacks. Bad input
/// raises an error that names the place. Integers are exact; an unsigned one of 64 bits is the signed one of its bits.
///
/// `json.decode(text)`: null, and empty text, are nil.
/// `json.encode(value)`: a table whose keys are positions from 1, at most half of them missing, is an array; any other,
///     the empty one included, is an object with its keys in order.
///
/// `protobuf.decode(typeName, bytes)`: keys are the declared field names and enumerations are numbers. An absent
///     sub-message is nil; any other unset field has its default, which for a list or a map is an empty table.
/// `protobuf.encode(typeName, table)`: keys that name no field, such as "__prototype", are passed over.
/// `protobuf.dump(typeName, table, option)`: the message as text to read; on one line for an option other than 0.
void PreloadLuaModules(Engine::LuaEnvironment& environment);

} // namespace VEXA::Proto
