#pragma once

#include "engine/base/io/Bytes.h"
#include "proto/Protobuf.h"

struct lua_State;

namespace VEXA::Proto {

/// Encodes the table at a positive `index`. Message objects may stand for it or for any part of it, and fields that
/// a metatable supplies count. A value that does not fit throws an `Error` that names the field.
Engine::Bytes EncodeTable(lua_State* lua, const pb::Descriptor& type, int index);

} // namespace VEXA::Proto
