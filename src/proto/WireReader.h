#pragma once

#include "engine/base/io/Bytes.h"

#include <cstdint>

namespace VEXA::Proto {

enum class WireType : std::uint8_t { Varint = 0, Fixed64 = 1, Delimited = 2, Fixed32 = 5 };

/// The bits of a tag that hold the wire type; the field's number is above them.
inline constexpr int WireTypeBits = 3;

/// One field as it is encoded: `bytes` for a delimited one, else `bits`.
struct WireField {
    std::uint32_t number = 0;
    WireType type = WireType::Varint;
    std::uint64_t bits = 0;
    Engine::ByteView bytes;
};

/// Walks through the fields of an encoded message without knowing its type. Every read gives false when the bytes
/// are cut short or malformed, which includes the groups of old schemas.
class WireReader {
public:
    explicit WireReader(Engine::ByteView bytes) : m_at(bytes.data()), m_end(m_at + bytes.size()) {}

    bool AtEnd() const { return m_at == m_end; }
    Engine::ByteView Rest() const { return {m_at, m_end}; }

    /// The number is 0 when not even the tag could be read.
    bool ReadField(WireField& field) {
        std::uint64_t tag = 0;
        field.number = ReadVarint(tag) && tag <= UINT32_MAX ? static_cast<std::uint32_t>(tag >> WireTypeBits) : 0;
        field.type = static_cast<WireType>(tag & ((1 << WireTypeBits) - 1));
        return field.number != 0 && ReadValue(field);
    }

    /// A value of `field.type` without a tag, as the items of a packed list are.
    bool ReadValue(WireField& field) {
        switch (field.type) {
        case WireType::Varint: return ReadVarint(field.bits);
        case WireType::Fixed64: return ReadFixed(8, field.bits);
        case WireType::Fixed32: return ReadFixed(4, field.bits);
        case WireType::Delimited: return ReadVarint(field.bits) && Take(field.bits, field.bytes);
        }
        return false;
    }

private:
    bool ReadVarint(std::uint64_t& bits) {
        bits = 0;
        for (int shift = 0; shift < 64 && !AtEnd(); shift += 7) {
            const auto byte = static_cast<std::uint8_t>(*m_at++);
            bits |= std::uint64_t{byte & 0x7Fu} << shift;
            if (byte < 0x80) return true;
        }
        return false;
    }

    bool ReadFixed(std::size_t size, std::uint64_t& bits) {
        Engine::ByteView bytes;
        if (!Take(size, bytes)) return false;
        bits = 0;
        for (std::size_t i = 0; i < size; ++i) bits |= std::uint64_t{static_cast<std::uint8_t>(bytes[i])} << 8 * i;
        return true;
    }

    bool Take(std::uint64_t size, Engine::ByteView& bytes) {
        if (size > static_cast<std::uint64_t>(m_end - m_at)) return false;
        bytes = {m_at, static_cast<std::size_t>(size)};
        m_at += size;
        return true;
    }

    const char* m_at;
    const char* m_end;
};

} // namespace VEXA::Proto
