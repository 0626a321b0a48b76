#pragma once

#include "engine/base/io/Bytes.h"

/// LZ4 data here is the plain length, 32 bits little-endian, followed by one block.
namespace Engine::Lz4 {

Bytes Compress(ByteView plain, int level = 3);

/// Throws an `Error` when the data is damaged or claims a plain length above `limit`.
Bytes Decompress(ByteView packed, std::size_t limit);

} // namespace Engine::Lz4
