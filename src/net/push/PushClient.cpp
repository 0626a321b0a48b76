#include "net/push/PushClient.h"

#include "core/log/LogTool.h"
#include "engine/base/types/Type.h"
#include "net/push/TcpStream.h"
#include "proto/MessageConvert.h"
#include "proto/schemas/push.pb.h"

namespace VEXA::Network {
namespace {

using namespace Engine;

PushClient::Envelope TakeOldest(std::deque<PushClient::Envelope>& queue) {
    if (queue.empty()) return nullptr;
    PushClient::Envelope oldest = std::move(queue.front());
    queue.pop_front();
    return oldest;
}

} // namespace

ENGINE_REGISTER(PushClient);

void PushClient::Describe(Type<PushClient>& type) {
    type.Base<QuarnTcpClient>()
        .Method("EnqueueMessage(message)", &PushClient::EnqueueMessage)
        .Method("DequeueMessage()", &PushClient::DequeueMessage);
}

void PushClient::EnqueueMessage(Proto::Message message) {
    const std::lock_guard lock(m_queueLock);
    m_sendMessageQueue.push_back(std::make_shared<Proto::Message>(std::move(message)));
    m_hasOutgoing.notify_one();
}

void PushClient::SetGreeting(Proto::Message message) {
    const std::lock_guard lock(m_queueLock);
    m_greeting = std::make_shared<Proto::Message>(std::move(message));
}

PushClient::Envelope PushClient::DequeueMessage() {
    const std::lock_guard lock(m_queueLock);
    return TakeOldest(m_receiveMessageQueue);
}

// The loops have not begun yet.
void PushClient::OnConnect(bool reconnect) {
    m_frames.Clear();
    m_greeting = nullptr;
    QuarnTcpClient::OnConnect(reconnect);
}

PushClient::Envelope PushClient::AwaitOutgoing(const std::stop_token& stop) {
    std::unique_lock lock(m_queueLock);
    if (m_greeting) return std::exchange(m_greeting, nullptr);
    m_hasOutgoing.wait(lock, stop, [this] { return !m_sendMessageQueue.empty(); });
    return stop.stop_requested() ? nullptr : TakeOldest(m_sendMessageQueue);
}

void PushClient::SendImpl(TcpStream& stream, const std::stop_token& stop) {
    const Envelope envelope = AwaitOutgoing(stop);
    if (!envelope) return;
    if (PushWire::WriteFrame(*envelope, m_writeBuffer)) stream.Write(m_writeBuffer);
    else Debug::LogTool::LogError("Push", "message exceed the maximum size of {}", PushWire::LargestFrame);
}

void PushClient::ReceiveImpl(TcpStream& stream, const std::stop_token&) {
    m_frames.Append({m_readBuffer.data(), stream.ReadSome(m_readBuffer)});
    while (std::optional<Proto::Message> envelope = m_frames.Take()) {
        const std::lock_guard lock(m_queueLock);
        m_receiveMessageQueue.push_back(std::make_shared<Proto::Message>(std::move(*envelope)));
    }
}

} // namespace VEXA::Network
