#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

/// Raw bytes are held in strings, as Lua and the message library hold them.
using Bytes = std::string;
using ByteView = std::string_view;

template <std::unsigned_integral T>
void AppendLittleEndian(Bytes& out, T value) {
    for (std::size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<char>(value >> 8 * i));
}

/// The length, as 32 bits, and then the bytes.
inline void AppendCounted(Bytes& out, ByteView bytes) {
    AppendLittleEndian(out, static_cast<std::uint32_t>(bytes.size()));
    out += bytes;
}

/// Walks through untrusted bytes. Reading past their end throws an `Error`.
class ByteReader {
public:
    explicit ByteReader(ByteView bytes) : m_rest(bytes) {}

    ByteView Take(std::size_t count);

    template <std::unsigned_integral T>
    T TakeLittleEndian() {
        const ByteView bytes = Take(sizeof(T));
        T value = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i)
            value |= static_cast<T>(T{static_cast<std::uint8_t>(bytes[i])} << 8 * i);
        return value;
    }

    ByteView TakeCounted() { return Take(TakeLittleEndian<std::uint32_t>()); }

    ByteView Rest() const { return m_rest; }
    bool AtEnd() const { return m_rest.empty(); }

private:
    ByteView m_rest;
};

/// The standard CRC-32. Pass the result for the bytes so far as `running` to go on with more.
std::uint32_t Crc32(ByteView bytes, std::uint32_t running = 0);

} // namespace Engine
