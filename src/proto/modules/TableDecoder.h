#pragma once

#include "engine/base/io/Bytes.h"
#include "proto/Protobuf.h"

struct lua_State;

namespace VEXA::Proto {

/// Pushes an encoded message as a table. Bad bytes throw an `Error` that names the field.
void PushDecodedTable(lua_State* lua, const pb::Descriptor& type, Engine::ByteView bytes);

} // namespace VEXA::Proto
