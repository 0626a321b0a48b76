#pragma once

#include "net/push/PushWire.h"
#include "net/push/QuarnTcpClient.h"

#include <condition_variable>
#include <deque>

namespace VEXA::Network {

/// The push channel's connection, as two queues of envelopes that any thread may use. Both outlast a lost
/// connection; only an envelope whose writing failed is lost with it.
class PushClient final : public QuarnTcpClient {
public:
    using Envelope = std::shared_ptr<Proto::Message>;

    /// One that is too large for a frame is logged and dropped when its turn comes.
    void EnqueueMessage(Proto::Message message);

    /// For a handler of `OnConnected`: the first frame of this connection, and of no later one.
    void SetGreeting(Proto::Message message);

    /// The oldest received envelope, or none.
    Envelope DequeueMessage();

    static void Describe(Engine::Type<PushClient>& type);

private:
    void OnConnect(bool reconnect) override;
    void SendImpl(TcpStream& stream, const std::stop_token& stop) override;
    void ReceiveImpl(TcpStream& stream, const std::stop_token& stop) override;

    Envelope AwaitOutgoing(const std::stop_token& stop);

    std::mutex m_queueLock;
    std::condition_variable_any m_hasOutgoing;
    Envelope m_greeting;
    std::deque<Envelope> m_sendMessageQueue;
    std::deque<Envelope> m_receiveMessageQueue;

    // Each belongs to its loop while that runs.
    Engine::Bytes m_writeBuffer;
    Engine::Bytes m_readBuffer = Engine::Bytes(PushWire::LargestFrame, '\0');
    PushWire::FrameReader m_frames;
};

} // namespace VEXA::Network
