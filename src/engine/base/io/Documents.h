#pragma once

#include "engine/base/io/Bytes.h"
#include "engine/base/types/Value.h"

/// Trees of maps, lists, texts and numbers, as content is written (JSON) and packed (CBOR). Maps keep their
/// order. Malformed or absurdly nested input throws an `Error`. Any thread may use these.
namespace Engine::Documents {

/// Comments are allowed.
Value FromJson(std::string_view text);

Value FromCbor(ByteView bytes);
Bytes ToCbor(const Value& document);

} // namespace Engine::Documents
