#include "net/push/PushWire.h"

#include "engine/base/Error.h"
#include "engine/base/io/Lz4.h"
#include "proto/schemas/push.pb.h"

namespace VEXA::Network::PushWire {
namespace {

using namespace Engine;
using Length = std::uint16_t;

// As much as a whole frame can honestly expand to.
constexpr std::size_t LargestPayload = 16 << 20;

} // namespace

Proto::Message Wrap(std::string type, Bytes payload, int compressThreshold) {
    Proto::Message envelope;
    envelope.set_type(std::move(type));
    envelope.set_lz4(std::ssize(payload) > compressThreshold);
    envelope.set_data(envelope.lz4() ? Lz4::Compress(payload) : std::move(payload));
    return envelope;
}

Bytes Unwrap(const Proto::Message& envelope) {
    return envelope.lz4() ? Lz4::Decompress(envelope.data(), LargestPayload) : envelope.data();
}

bool WriteFrame(const Proto::Message& envelope, Bytes& frame) {
    const std::size_t length = envelope.ByteSizeLong();
    if (sizeof(Length) + length > LargestFrame) return false;
    frame.clear();
    AppendLittleEndian(frame, static_cast<Length>(length));
    return envelope.AppendToString(&frame);
}

void FrameReader::Append(ByteView bytes) {
    m_buffer.erase(0, std::exchange(m_taken, 0));
    m_buffer += bytes;
}

std::optional<Proto::Message> FrameReader::Take() {
    while (m_buffer.size() - m_taken >= sizeof(Length)) {
        ByteReader reader(ByteView(m_buffer).substr(m_taken));
        const Length length = reader.TakeLittleEndian<Length>();
        if (reader.Rest().size() < length) break;
        m_taken += sizeof(Length) + length;
        if (length == 0) continue;

        Proto::Message envelope;
        if (!envelope.ParseFromArray(reader.Rest().data(), length)) throw Error("a frame does not hold a message");
        return envelope;
    }
    return std::nullopt;
}

void FrameReader::Clear() {
    m_buffer.clear();
    m_taken = 0;
}

} // namespace VEXA::Network::PushWire
