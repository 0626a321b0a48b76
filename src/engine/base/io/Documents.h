#pragma once

#include "engine/base/io/Bytes.h"
#include "engine/base/types/Value.h"

/// Trees of maps, lists, texts and numbers, as content is written (JSON) and packed (CBOR). Maps keep their
/// order. Malformed or absurdly nested input throws an `Error`. Any thread may use these.
namespace Engine::Documents {

/// Comments are allowed.
Value FromJson(std::string_view text);

/// On one line. Bytes of a text that are no UTF-8 become replacement characters.
std::string ToJson(const Value& document);

Value FromCbor(ByteView bytes);
Bytes ToCbor(const Value& document);

} // namespace Engine::Documents
