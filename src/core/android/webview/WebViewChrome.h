#pragma once

#include "core/android/webview/IWebViewImpl.h"
#include "core/component/DelegatedBehaviour.h"

namespace Engine {
class WebView;
}

namespace VEXA::WebView {

/// Drives the embedded web view on the scene object "WebView". It appears once a page has loaded, and covers the
/// 16:9 design area but for a strip at the bottom. Without a view, only `Init` and `NavigateTo` do anything.
class WebViewChrome final : public Utility::DelegatedBehaviour, public IWebViewImpl {
public:
    void Init() override { View(); }
    void NavigateTo(std::string url) override;
    void Refresh() override;
    void GoBack() override;
    void GoForward() override;
    void Close() override;

    void OnPageLoadComplete(bool success, std::string_view text);

    /// Raises "WebViewCallback": "pay?id=7" as `{"pay", {id = "7"}}`, and "close" as `{"close"}`. Nothing is unescaped.
    void OnReceivePageMessage(std::string_view message);

    static void Describe(Engine::Type<WebViewChrome>& type);

private:
    void OnDestroy() override;

    /// Made now if there is none.
    Engine::WebView& View();
    Engine::WebView& CreateWebView();
    static void AdjustWebViewMargin(Engine::WebView& webview);

    Engine::Handle<Engine::WebView> m_webview;
};

} // namespace VEXA::WebView
