#include "engine/base/io/Lz4.h"

#include "engine/base/Error.h"

#include <lz4.h>
#include <lz4hc.h>

namespace Engine::Lz4 {
namespace {

// No block expands by more than this, so a few hostile bytes cannot ask for a large buffer.
constexpr std::size_t HighestRatio = 255;

} // namespace

Bytes Compress(ByteView plain, int level) {
    if (plain.size() > LZ4_MAX_INPUT_SIZE) throw Error("{} bytes are too many for one LZ4 block", plain.size());
    const int plainSize = static_cast<int>(plain.size());
    const int room = LZ4_compressBound(plainSize);

    Bytes packed;
    AppendLittleEndian(packed, static_cast<std::uint32_t>(plainSize));
    const std::size_t header = packed.size();
    packed.resize(header + static_cast<std::size_t>(room));
    const int size = LZ4_compress_HC(plain.empty() ? "" : plain.data(), packed.data() + header, plainSize, room, level);
    packed.resize(header + static_cast<std::size_t>(size));
    return packed;
}

Bytes Decompress(ByteView packed, std::size_t limit) {
    ByteReader reader(packed);
    const auto length = reader.TakeLittleEndian<std::uint32_t>();
    const ByteView block = reader.Rest();
    if (length > limit || length > LZ4_MAX_INPUT_SIZE)
        throw Error("the LZ4 data claims {} bytes, more than the {} allowed", length, limit);
    if (block.size() > LZ4_MAX_INPUT_SIZE || length > block.size() * HighestRatio)
        throw Error("the LZ4 data is damaged");

    Bytes plain(length, '\0');
    const int size =
        LZ4_decompress_safe(block.data(), plain.data(), static_cast<int>(block.size()), static_cast<int>(length));
    if (size != static_cast<int>(length)) throw Error("the LZ4 data is damaged");
    return plain;
}

} // namespace Engine::Lz4
