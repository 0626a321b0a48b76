#include "net/rest/RestManager.h"

#include "core/log/LogTool.h"
#include "core/time/Timer.h"
#include "core/util/Text.h"
#include "engine/base/types/Type.h"
#include "net/http/Secrets.h"
#include "net/http/curl/CurlMultiUpdater.h"
#include "net/rest/RestRequest.h"

namespace VEXA::Network::Rest {

using namespace Engine;
using Debug::LogTool;

ENGINE_REGISTER(RestManager);

void RestManager::Describe(Type<RestManager>& type) {
    DescribeManager(type)
        .Field("m_cd", &RestManager::m_cd)
        .Property("WaitCount", &RestManager::WaitCount)
        .Property("OnSucceedEvent", &RestManager::OnSucceedEvent)
        .Method("AddServer(url)", &RestManager::AddServer)
        .Method("RemoveServer(tag)", &RestManager::RemoveServer)
        .Method("ResourceAt(resourceName, bearerAuth = false)", &RestManager::ResourceAt)
        .Method("ConfigClientAuth(clientId, clientSecret)", &RestManager::ConfigClientAuth)
        .Method("ConfigBearerAuth(accessToken)", &RestManager::ConfigBearerAuth)
        .Method("ConfigOpenId(openId)", &RestManager::ConfigOpenId)
        .Method("ConfigWorldId(worldId)", &RestManager::ConfigWorldId)
        .Method("GetClientId()", &RestManager::GetClientId)
        .Method("GetClientSecret()", &RestManager::GetClientSecret)
        .Method("GetAccessToken()", &RestManager::GetAccessToken)
        .Method("GetOpenId()", &RestManager::GetOpenId)
        .Method("GetWorldId()", &RestManager::GetWorldId)
        .Method("CoolDown()", &RestManager::CoolDown)
        .Method("TriggerOnSucceedEvent(data)", &RestManager::TriggerOnSucceedEvent);
}

Task<> RestManager::InitSingleton() {
    co_await SingletonBehaviour::InitSingleton();
    m_errorHandler = GetComponent<RestErrorHandler>();
}

Task<> RestManager::UninitSingleton() {
    OnSucceedEvent.Clear();
    WaitCount = 0;
    co_await SingletonBehaviour::UninitSingleton();
}

void RestManager::AddServer(std::string_view url) {
    url = Utility::Text::Trim(url, "/");
    const std::size_t slash = url.rfind('/');
    if (slash == std::string_view::npos)
        return LogTool::LogError("Http", "Invalid url {}", CurlQuarn::Secrets::Masked(url));
    m_serverUrlMap[std::string(url.substr(slash + 1))] = url.substr(0, slash);
}

std::shared_ptr<RestRequest> RestManager::ResourceAt(std::string_view resourceName, bool bearerAuth) {
    const std::string name = NormalizePath(resourceName);
    const std::string tag = name.substr(0, name.find('/'));
    const auto server = m_serverUrlMap.find(tag);
    if (server == m_serverUrlMap.end()) {
        LogTool::LogError("Http", "Server with tag {} was not found.", tag);
        return nullptr;
    }
    const auto request = std::make_shared<RestRequest>(server->second, name, this, m_errorHandler.Get());
    if (bearerAuth) request->WithBearerAuth();
    return request;
}

RestManager& RestManager::ConfigClientAuth(Text clientId, Text clientSecret) {
    m_clientId = std::move(clientId);
    m_clientSecret = std::move(clientSecret);
    return *this;
}

RestManager& RestManager::ConfigBearerAuth(Text accessToken) {
    m_accessToken = std::move(accessToken);
    return *this;
}

RestManager& RestManager::ConfigOpenId(Text openId) {
    m_openId = std::move(openId);
    return *this;
}

RestManager& RestManager::ConfigWorldId(std::int64_t worldId) {
    m_worldId = worldId;
    return *this;
}

void RestManager::CoolDown() {
    m_cdLeft = m_cd;
    ApplyPause();
}

void RestManager::OnFrame() {
    if (m_cdLeft > 0) {
        m_cdLeft -= Utility::Timer::unscaledDeltaTime();
        if (m_cdLeft <= 0) ApplyPause();
    }
    const bool busy = WaitCount > 0;
    if (std::exchange(m_busy, busy) != busy) TriggerEvent("NetworkBusy", busy);
}

void RestManager::OnPause(bool paused) {
    if (std::exchange(m_applicationPaused, paused) != paused) ApplyPause();
}

void RestManager::ApplyPause() const {
    if (auto* updater = CurlQuarn::CurlMultiUpdater::Instance()) updater->Pause(m_cdLeft > 0 || m_applicationPaused);
}

} // namespace VEXA::Network::Rest
