#pragma once

#include "core/managers/SingletonBehaviour.h"
#include "net/rest/RestParams.h"

#include <map>

namespace VEXA::Network::Rest {

class RestErrorHandler;
class RestRequest;

/// Knows the REST servers by their tags and the credentials that requests send, and makes the requests.
/// It raises "NetworkBusy" with true and with false as the game begins and ends waiting for results, and stops all
/// HTTP traffic during a cool-down and while the application is paused.
class RestManager final : public Utility::SingletonBehaviour<RestManager>, public RestParams {
public:
    using Text = std::optional<std::string>;

    /// Seconds that a cool-down lasts.
    float m_cd = 20;

    /// How many requests in flight the game is waiting for.
    int WaitCount = 0;

    /// Raised with the reply of every script's request that succeeds, before the script's own callback.
    Engine::Event<const Engine::Table&> OnSucceedEvent;

    /// The URL's last segment is the server's tag: after `AddServer("https://host/api/player")`, the resource
    /// "player/info" is at "https://host/api/player/info/".
    void AddServer(std::string_view url);
    void RemoveServer(const std::string& tag) { m_serverUrlMap.erase(tag); }

    /// The name begins with a server's tag, or is one. An unknown tag is logged and gives none.
    std::shared_ptr<RestRequest> ResourceAt(std::string_view resourceName, bool bearerAuth = false);

    RestManager& ConfigClientAuth(Text clientId, Text clientSecret);
    RestManager& ConfigBearerAuth(Text accessToken);
    RestManager& ConfigOpenId(Text openId);
    RestManager& ConfigWorldId(std::int64_t worldId);

    Text GetClientId() const override { return m_clientId; }
    Text GetClientSecret() const override { return m_clientSecret; }
    Text GetAccessToken() const override { return m_accessToken; }
    Text GetOpenId() const override { return m_openId; }
    std::int64_t GetWorldId() const override { return m_worldId; }

    /// Stops the traffic for `m_cd` seconds of the unscaled game clock.
    void CoolDown();
    void TriggerOnSucceedEvent(const Engine::Table& data) const { OnSucceedEvent.Raise(data); }

    Engine::Task<> InitSingleton() override;
    Engine::Task<> UninitSingleton() override;

    static void Describe(Engine::Type<RestManager>& type);

private:
    void OnFrame() override;
    void OnPause(bool paused) override;
    void ApplyPause() const;

    float m_cdLeft = 0;
    bool m_applicationPaused = false;
    bool m_busy = false;
    Text m_clientId;
    Text m_clientSecret;
    Text m_accessToken;
    Text m_openId;
    std::int64_t m_worldId = 0;
    Engine::Handle<RestErrorHandler> m_errorHandler;
    std::map<std::string, std::string> m_serverUrlMap;
};

} // namespace VEXA::Network::Rest
