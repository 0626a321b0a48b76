#pragma once

#include "engine/base/io/Bytes.h"
#include "engine/base/types/Value.h"

/// How REST bodies travel, in both directions.
namespace VEXA::Network::Rest::RestWire {

inline constexpr char JsonType[] = "application/json";
inline constexpr char MessageType[] = "application/wireformat";

/// A request says in its content type that it is compressed, a reply in its content encoding.
inline constexpr char CompressedMessageType[] = "application/wireformat-lz4";
inline constexpr char CompressedEncoding[] = "lz4";

/// Longer encodings of messages are compressed.
inline constexpr std::size_t CompressThreshold = 100;

/// The most that a reply's body may hold, as received and as decompressed.
inline constexpr std::size_t LargestBody = 64 << 20;

/// A body as it was before compression; an empty one stays empty. Throws an `Error` when it does not decompress.
Engine::Bytes PlainBody(Engine::ByteView body, bool isCompressed);

/// Throws an `Error` for anything but JSON text of that kind.
Engine::Value ReadJson(std::string_view text, Engine::Value::Kind kind);

} // namespace VEXA::Network::Rest::RestWire
