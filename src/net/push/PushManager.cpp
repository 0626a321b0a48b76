#include "net/push/PushManager.h"

#include "content/locale/LocaleManager.h"
#include "core/log/LogTool.h"
#include "core/lua/LuaManager.h"
#include "core/time/Timer.h"
#include "engine/base/types/Type.h"
#include "net/http/Secrets.h"
#include "net/push/PushClient.h"
#include "proto/ProtoExtension.h"
#include "proto/schemas/push.pb.h"

namespace VEXA::Network {
namespace {

using namespace Engine;
using Debug::LogTool;
using Locale::LocaleManager;
using Lua::LuaManager;
using Utility::Timer;

constexpr std::string_view Tag = "Push";

template <class Map, class Listener>
void AddListener(Map& events, const std::string& type, const Listener& listener) {
    auto& event = events[type];
    if (!event) event = std::make_shared<Utility::WeakEvent<Listener>>();
    event->Add(listener);
}

template <class Map, class Listener>
void RemoveListener(Map& events, const std::string& type, const Listener& listener) {
    const auto found = events.find(type);
    if (found == events.end()) return;
    found->second->Remove(listener);
    if (!*found->second) events.erase(found);
}

template <class Map>
Map::mapped_type ListenersOf(const Map& events, const std::string& type) {
    const auto found = events.find(type);
    return found == events.end() ? nullptr : found->second;
}

std::shared_ptr<google::protobuf::Message> DecodeForClient(const Proto::Message& envelope) {
    auto message = ProtoExtension::FromData(envelope.type(), PushWire::Unwrap(envelope));
    if (!message) LogTool::LogError(Tag, "unknown message type {}", envelope.type());
    return message;
}

Table DecodeForScripts(const Proto::Message& envelope) {
    const auto lua = LuaManager::Instance();
    return lua ? lua->Bridge().ProtobufDecode(envelope.type(), PushWire::Unwrap(envelope)) : nullptr;
}

/// The payload, if it is a `Control`.
template <class Control>
std::shared_ptr<Control> DecodeAs(const Proto::Message& envelope) {
    if (envelope.type() != Control::descriptor()->full_name()) return nullptr;
    return std::static_pointer_cast<Control>(DecodeForClient(envelope));
}

/// The clock is corrected only when it is off by more than the answer's way back can explain.
void SynchroniseClock(const Proto::ScHeartbeat& answer) {
    // Far beyond any real time, and small enough for the sums below.
    constexpr std::int64_t Limit = std::int64_t{1} << 60;
    const std::int64_t serverTime = std::clamp(answer.time_ms_server(), -Limit, Limit);
    const std::int64_t roundTrip = Timer::UtcMs() - std::clamp(answer.time_ms_client(), -Limit, Limit);
    if (roundTrip > 0 && roundTrip / 2 < std::abs(Timer::remoteUtcMs() - serverTime))
        Timer::SyncRemoteTime(serverTime + roundTrip / 2);
    LogTool::LogInfo(Tag, "heartbeat ping {}ms", roundTrip);
}

std::string Localised(const std::string& key) {
    const auto locale = LocaleManager::Instance();
    return locale ? locale->GetString(key) : key;
}

std::string BanText(const Proto::Kick& kick) {
    constexpr std::uint32_t SecondsPerHour = 3600;
    const std::string text = Localised(kick.ban_reason());
    try {
        return LocaleManager::FormatString(text, Detail::ArgumentPack<1>(kick.ban_time() / SecondsPerHour));
    } catch (const Error&) {
        return text;
    }
}

} // namespace

ENGINE_REGISTER(PushManager);

void PushManager::Describe(Type<PushManager>& type) {
    DescribeManager(type)
        .Field("m_pushClient", &PushManager::m_pushClient)
        .Field("m_compressThreshold", &PushManager::m_compressThreshold)
        .Field("m_handleConnectionFailed", &PushManager::m_handleConnectionFailed)
        .Field("m_heartbeatInterval", &PushManager::m_heartbeatInterval)
        .Property("PushServerUrl", nullptr, &PushManager::SetPushServerUrl)
        .Method("Connect()", &PushManager::Connect)
        .Method("Disconnect()", &PushManager::Disconnect)
        .Method("SendMessage(message)", &PushManager::SendMessage)
        .Method("SendLua(messageType, table)", &PushManager::SendLua)
        .Method("RegisterMessageListener(messageType, listener)", &PushManager::RegisterMessageListener)
        .Method("UnregisterMessageListener(messageType, listener)", &PushManager::UnregisterMessageListener)
        .Method("RegisterLuaListener(messageType, listener)", &PushManager::RegisterLuaListener)
        .Method("UnregisterLuaListener(messageType, listener)", &PushManager::UnregisterLuaListener);
}

Task<> PushManager::InitSingleton() {
    m_pushClient->OnConnected.Add({this, &PushManager::OnConnected});
    m_pushClient->OnReconnectFailed.Add({this, &PushManager::OnReconnectFailed});
    co_await SingletonBehaviour::InitSingleton();
    BindAs<Table>("AccountCache", {this, &PushManager::OnAccount}, true);
    Bind("WorldId", {this, &PushManager::OnWorld}, true);
}

Task<> PushManager::UninitSingleton() {
    co_await SingletonBehaviour::UninitSingleton();
    m_pushClient->OnConnected.Remove({this, &PushManager::OnConnected});
    m_pushClient->OnReconnectFailed.Remove({this, &PushManager::OnReconnectFailed});
    co_await Disconnect();
}

void PushManager::OnAccount(Table account) {
    if (!account) return;
    m_accessToken = account.Get("accessToken").ToString();
    m_openId = account.Get("openId").ToString();
}

void PushManager::OnWorld(const Value& worldId) {
    if (!worldId.IsNone()) m_worldId = worldId.To<std::int64_t>();
}

void PushManager::SetPushServerUrl(std::optional<std::string_view> url) {
    m_uri = Uri::TryParse(url.value_or(""));
    if (m_uri && m_uri->scheme == "tcp" && !m_uri->host.empty() && m_uri->port) return;
    m_uri.reset();
    LogTool::LogError(Tag, "invalid url {}", CurlQuarn::Secrets::Masked(url.value_or("")));
}

void PushManager::Connect() {
    if (m_uri) m_pushClient->ConnectAsync(m_uri->host, *m_uri->port);
}

Task<> PushManager::Disconnect() {
    return m_pushClient->Disconnect(true);
}

void PushManager::OnConnected(bool) {
    Proto::CsConnect greeting;
    greeting.set_open_id(m_openId);
    greeting.set_world_id(static_cast<std::uint32_t>(m_worldId));
    greeting.set_access_token(m_accessToken);
    m_pushClient->SetGreeting(Wrap(greeting));
}

void PushManager::OnReconnectFailed() {
    if (m_handleConnectionFailed)
        TriggerEvent("ShowMessageYesNo", Localised("NetworkError_Retry"), MakeDelegate(&PushManager::OnRetryAnswered));
}

void PushManager::OnRetryAnswered(const Value& answer) {
    if (answer.AsText() == "YES") m_pushClient->Reconnect(true);
    else ResetGame();
}

Proto::Message PushManager::Wrap(const google::protobuf::Message& message) const {
    return PushWire::Wrap(message.GetTypeName(), ProtoExtension::ByteString(message), m_compressThreshold);
}

void PushManager::SendMessage(const google::protobuf::Message& message) {
    m_pushClient->EnqueueMessage(Wrap(message));
}

void PushManager::SendLua(std::string messageType, const Table& table) {
    const auto lua = LuaManager::Instance();
    if (!lua) return;
    Bytes payload = lua->Bridge().ProtobufEncode(messageType, table);
    m_pushClient->EnqueueMessage(PushWire::Wrap(std::move(messageType), std::move(payload), m_compressThreshold));
}

void PushManager::OnFrame() {
    if (!m_pushClient || !m_pushClient->Connected()) return;
    if (Timer::time() - m_heartbeatLastSend >= m_heartbeatInterval) SendHeartbeat();
    if (const auto envelope = m_pushClient->DequeueMessage()) Receive(*envelope);
}

void PushManager::SendHeartbeat() {
    m_heartbeatLastSend = Timer::time();
    Proto::CsHeartbeat heartbeat;
    heartbeat.set_open_id(m_openId);
    heartbeat.set_world_id(static_cast<std::uint32_t>(m_worldId));
    heartbeat.set_time_ms_client(Timer::UtcMs());
    heartbeat.set_time_ms_server(Timer::remoteUtcMs());
    SendMessage(heartbeat);
}

void PushManager::Receive(const Proto::Message& envelope) {
    const int seq = envelope.seq();
    try {
        if (seq == 0 || seq != m_seq) Deliver(envelope);
    } catch (const std::exception& failure) {
        return LogTool::LogError(Tag, failure);
    }
    if (seq <= 0 || !m_pushClient) return;
    m_seq = seq;
    Proto::MessageAck acknowledgement;
    acknowledgement.set_seq(seq);
    SendMessage(acknowledgement);
}

void PushManager::Deliver(const Proto::Message& envelope) {
    if (const auto welcome = DecodeAs<Proto::ScConnect>(envelope))
        LogTool::LogInfo(Tag, "ScConnect: {}", ProtoExtension::ToJson(*welcome));
    else if (const auto heartbeat = DecodeAs<Proto::ScHeartbeat>(envelope)) SynchroniseClock(*heartbeat);
    else if (const auto kick = DecodeAs<Proto::Kick>(envelope)) OnKick(*kick);
    else Dispatch(envelope);
}

void PushManager::Dispatch(const Proto::Message& envelope) {
    if (const auto event = ListenersOf(m_messageListeners, envelope.type())) event->Invoke(DecodeForClient(envelope));
    if (const auto event = ListenersOf(m_luaListeners, envelope.type())) event->Invoke(DecodeForScripts(envelope));
}

void PushManager::OnKick(const Proto::Kick& kick) {
    Timer::SetTimeScalePercent(0);
    Disconnect();
    TriggerEvent("ShowMessageOK", BanText(kick), MakeDelegate(&PushManager::ResetGame));
}

PushListenerContext PushManager::RegisterMessageListener(std::string messageType, const MessageListener& listener) {
    AddListener(m_messageListeners, messageType, listener);
    return {std::move(messageType), listener, nullptr};
}

PushListenerContext PushManager::UnregisterMessageListener(std::string messageType, const MessageListener& listener) {
    RemoveListener(m_messageListeners, messageType, listener);
    return {std::move(messageType), listener, nullptr};
}

PushListenerContext PushManager::RegisterLuaListener(std::string messageType, const LuaListener& listener) {
    AddListener(m_luaListeners, messageType, listener);
    return {std::move(messageType), nullptr, listener};
}

PushListenerContext PushManager::UnregisterLuaListener(std::string messageType, const LuaListener& listener) {
    RemoveListener(m_luaListeners, messageType, listener);
    return {std::move(messageType), nullptr, listener};
}

} // namespace VEXA::Network
