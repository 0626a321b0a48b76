/*
 * Builds page addresses and passes navigation to a WebViewChrome component that it adds to its own
 * scene object. InitSingleton has to run before any navigation, as Impl relies on that component.
 * The base addresses are normalized when set, so the Show methods can join them to a path by plain
 * concatenation.
 */
#include "core/android/webview/WebViewManager.h"

#include "content/assets/AssetManager.h"
#include "core/android/webview/WebViewChrome.h"
#include "core/log/LogTool.h"
#include "engine/base/types/Type.h"
#include "net/http/Secrets.h"
#include "proto/schemas/config.pb.h"

namespace VEXA::WebView {
namespace {

using namespace Engine;

// "host/a//" and "host/a" both become "host/a/". An empty text becomes "/", so setting an empty
// address does not bring back the initial empty state.
std::string WithOneSlash(std::string_view url) {
    while (url.ends_with('/')) url.remove_suffix(1);
    return fmt::format("{}/", url);
}

} // namespace

ENGINE_REGISTER(WebViewManager);

void WebViewManager::Describe(Type<WebViewManager>& type) {
    DescribeManager(type)
        .Property("AccountWebUrl", &WebViewManager::AccountWebUrl, &WebViewManager::SetAccountWebUrl)
        .Property("GMUrl", &WebViewManager::GMUrl, &WebViewManager::SetGMUrl)
        .Method("OpenUrl(url)", &WebViewManager::OpenUrl)
        .Method("ShowAccount(urlAddition = '')", &WebViewManager::ShowAccount)
        .Method("ShowGM(urlAddition = '')", &WebViewManager::ShowGM)
        .Method("GameInfoToUrl()", &WebViewManager::GameInfoToUrl)
        .Method("Refresh()", &WebViewManager::Refresh)
        .Method("GoBack()", &WebViewManager::GoBack)
        .Method("GoForward()", &WebViewManager::GoForward)
        .Method("Close()", &WebViewManager::Close);
}

Task<> WebViewManager::InitSingleton() {
    m_webViewImpl = GetSceneObject().AddComponent<WebViewChrome>();
    Impl().Init();
    return SingletonBehaviour::InitSingleton();
}

void WebViewManager::SetAccountWebUrl(std::string_view url) {
    m_accountWebUrl = WithOneSlash(url);
}

void WebViewManager::SetGMUrl(std::string_view url) {
    m_gmUrl = WithOneSlash(url);
}

void WebViewManager::OpenUrl(const std::string& url) {
    Impl().NavigateTo(url);
    // The log gets the masked form of the address, not the one that was opened.
    Debug::LogTool::LogInfo("WebView", CurlQuarn::Secrets::Masked(url));
}

std::string WebViewManager::GameInfoToUrl() const {
    const Asset::AssetManager& assets = *Asset::AssetManager::Instance();
    // Until the configuration is there, the channel is the default value of its message. The
    // result begins with "&", so the addition before it has to open the query: "login?x=1"
    // continues as "login?x=1&platform=android" and so on.
    const auto& config = assets.ConstConfig ? *assets.ConstConfig : Proto::GameConstConfig::default_instance();
    return fmt::format("&platform=android&channel={}&gameversion={}&app=kiv_mobile", config.channelid(),
                       assets.FullVersion());
}

void WebViewManager::Refresh() {
    Impl().Refresh();
}

void WebViewManager::GoBack() {
    Impl().GoBack();
}

void WebViewManager::GoForward() {
    Impl().GoForward();
}

void WebViewManager::Close() {
    Impl().Close();
}

IWebViewImpl& WebViewManager::Impl() const {
    // The handle is to a plain Component, which is unrelated to IWebViewImpl by type, so only a
    // dynamic cast can cross over. Being a cast to a reference, it throws std::bad_cast if the
    // component does not implement the interface.
    return dynamic_cast<IWebViewImpl&>(*m_webViewImpl);
}

} // namespace VEXA::WebView
