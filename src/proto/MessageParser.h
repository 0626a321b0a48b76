#pragma once

#include "engine/base/io/Bytes.h"
#include "proto/Protobuf.h"

namespace VEXA::Proto {

/// Replaces the message's content with what the bytes hold. Bad bytes throw an `Error` that names the field, and
/// leave the message with exactly the fields before that one. Any thread may use it.
void ParseMessage(pb::Message& message, Engine::ByteView bytes);

} // namespace VEXA::Proto
