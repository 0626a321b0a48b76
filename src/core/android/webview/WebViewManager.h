#pragma once

#include "core/managers/SingletonBehaviour.h"

namespace VEXA::WebView {

class IWebViewImpl;

/// Shows web pages over the game: any URL, or one of two families of pages that are told which game is asking.
class WebViewManager final : public Utility::SingletonBehaviour<WebViewManager> {
public:
    Engine::Task<> InitSingleton() override;

    // The base URLs are empty until they are set, and end in exactly one slash from then on.
    const std::string& AccountWebUrl() const { return m_accountWebUrl; }
    void SetAccountWebUrl(std::string_view url);
    const std::string& GMUrl() const { return m_gmUrl; }
    void SetGMUrl(std::string_view url);

    void OpenUrl(const std::string& url);

    /// `urlAddition` is the path and the beginning of the query, which `GameInfoToUrl` continues.
    void ShowAccount(const std::string& urlAddition) { OpenUrl(m_accountWebUrl + urlAddition + GameInfoToUrl()); }
    void ShowGM(const std::string& urlAddition) { OpenUrl(m_gmUrl + urlAddition + GameInfoToUrl()); }

    /// Platform, channel and version, beginning with "&". Throws without the asset manager.
    std::string GameInfoToUrl() const;

    void Refresh();
    void GoBack();
    void GoForward();
    void Close();

    static void Describe(Engine::Type<WebViewManager>& type);

private:
    IWebViewImpl& Impl() const;

    std::string m_accountWebUrl;
    std::string m_gmUrl;
    Engine::Handle<Engine::Component> m_webViewImpl;
};

} // namespace VEXA::WebView
