#pragma once

#include "engine/base/io/Bytes.h"

#include <optional>

namespace VEXA::Proto {
class Message;
}

/// How messages travel on the push channel, in both directions: a payload in an envelope, and each envelope in a
/// frame behind its length, 16 bits little-endian.
namespace VEXA::Network::PushWire {

inline constexpr std::size_t LargestFrame = 65536;
inline constexpr int DefaultCompressThreshold = 100;

/// A payload longer than `compressThreshold` is compressed.
Proto::Message Wrap(std::string type, Engine::Bytes payload, int compressThreshold = DefaultCompressThreshold);

/// Throws an `Error` for a payload that does not decompress.
Engine::Bytes Unwrap(const Proto::Message& envelope);

/// Replaces `frame`. False when the envelope is too large for one.
bool WriteFrame(const Proto::Message& envelope, Engine::Bytes& frame);

/// Puts frames together from bytes that arrive in pieces of any size.
class FrameReader {
public:
    void Append(Engine::ByteView bytes);

    /// The next whole envelope, skipping empty frames. Throws an `Error` for a frame that holds none.
    std::optional<Proto::Message> Take();

    void Clear();

private:
    Engine::Bytes m_buffer;
    std::size_t m_taken = 0;
};

} // namespace VEXA::Network::PushWire
