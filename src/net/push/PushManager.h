#pragma once

#include "core/component/PushListenerContext.h"
#include "core/managers/SingletonBehaviour.h"
#include "core/pools/WeakEvent.h"
#include "net/http/Uri.h"
#include "net/push/PushWire.h"

#include <map>

namespace VEXA::Proto {
class Kick;

} // namespace VEXA::Proto

namespace VEXA::Network {

class PushClient;

/// Runs the push channel. It introduces the player on every connection, from the bound data "AccountCache" and
/// "WorldId"; keeps the game clock's server time right by a heartbeat; and each frame hands at most one received
/// message to the listeners of its full type name, and acknowledges it.
///
/// When reconnecting has failed it asks the scripts with "ShowMessageYesNo"; when the server kicks the player it
/// stops the game and tells them with "ShowMessageOK". Giving up, and the kick, end in "ResetGame".
class PushManager final : public Utility::SingletonBehaviour<PushManager> {
public:
    using PushListenerContext = Network::PushListenerContext;
    using MessageListener = PushListenerContext::MessageListener;
    using LuaListener = PushListenerContext::LuaListener;

    /// "tcp://host:port". Anything else is logged, and leaves no address.
    void SetPushServerUrl(std::optional<std::string_view> url);

    /// Does nothing without an address.
    void Connect();
    Engine::Task<> Disconnect();

    /// What is sent without a connection waits for the next one.
    void SendMessage(const google::protobuf::Message& message);
    void SendLua(std::string messageType, const Engine::Table& table);

    /// A listener lasts only as long as the caller keeps it, or the record that is returned.
    PushListenerContext RegisterMessageListener(std::string messageType, const MessageListener& listener);
    PushListenerContext UnregisterMessageListener(std::string messageType, const MessageListener& listener);
    PushListenerContext RegisterLuaListener(std::string messageType, const LuaListener& listener);
    PushListenerContext UnregisterLuaListener(std::string messageType, const LuaListener& listener);

    Engine::Task<> InitSingleton() override;
    Engine::Task<> UninitSingleton() override;

    static void Describe(Engine::Type<PushManager>& type);

private:
    /// Shared, so that an event outlives its last listener's unregistering from within.
    template <class Listener>
    using Listeners = std::map<std::string, std::shared_ptr<Utility::WeakEvent<Listener>>>;

    void OnFrame() override;

    void OnAccount(Engine::Table account);
    void OnWorld(const Engine::Value& worldId);
    void OnConnected(bool reconnect);
    void OnReconnectFailed();
    void OnRetryAnswered(const Engine::Value& answer);
    void ResetGame() { TriggerEvent("ResetGame"); }

    Proto::Message Wrap(const google::protobuf::Message& message) const;
    void SendHeartbeat();

    void Receive(const Proto::Message& envelope);
    void Deliver(const Proto::Message& envelope);
    void Dispatch(const Proto::Message& envelope);
    void OnKick(const Proto::Kick& kick);

    Engine::Handle<PushClient> m_pushClient;
    int m_compressThreshold = PushWire::DefaultCompressThreshold;
    bool m_handleConnectionFailed = true;
    std::string m_accessToken;
    std::string m_openId;
    std::int64_t m_worldId = 0;
    int m_seq = 0;
    float m_heartbeatInterval = 5;
    float m_heartbeatLastSend = 0;
    std::optional<Uri> m_uri;
    Listeners<MessageListener> m_messageListeners;
    Listeners<LuaListener> m_luaListeners;
};

} // namespace VEXA::Network
