/*
 * Cuts views off the front of unread bytes without copying, and computes checksums piece by piece.
 */
#include "engine/base/io/Bytes.h"

#include "engine/base/Error.h"

#include <zlib.h>

namespace Engine {

ByteView ByteReader::Take(std::size_t count) {
    // Checked first, because `substr` would quietly return fewer bytes; a failed take leaves the
    // reader where it was.
    if (count > m_rest.size()) throw Error("the data is cut short: {} bytes wanted, {} left", count, m_rest.size());
    const ByteView taken = m_rest.substr(0, count);
    m_rest.remove_prefix(count);
    return taken;
}

std::uint32_t Crc32(ByteView bytes, std::uint32_t running) {
    // zlib answers a null buffer with its initial value, which would lose `running`.
    if (bytes.empty()) return running;
    return static_cast<std::uint32_t>(crc32_z(running, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

} // namespace Engine
