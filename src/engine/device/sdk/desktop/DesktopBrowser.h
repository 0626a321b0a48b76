#pragma once

#include "engine/device/sdk/WebView.h"

namespace Engine {

class DesktopWebView;

/// Stands in for the platform's browser: its views fetch and draw nothing, and load as it has been told to.
class DesktopBrowser final : public Browser {
public:
    enum class Outcome { Loaded, Error, HttpError };

    Outcome outcome = Outcome::Loaded;

    /// The newest view, while it lives.
    Handle<DesktopWebView> view;

    WebView& AddView(SceneObject& object, WebView::Settings settings) override;

    static void Describe(Type<DesktopBrowser>& type);
};

/// Keeps a history like a real view's, and lets a script or a test speak for the page.
class DesktopWebView final : public WebView {
public:
    void SendPageMessage(std::string message) { Later(m_settings.onMessage, std::move(message)); }

    bool IsVisible() const { return m_isVisible; }
    Margins GetMargins() const { return m_margins; }

    void SetMargins(Margins margins) override { m_margins = margins; }
    void SetVisible(bool visible) override { m_isVisible = visible; }
    void Load(std::string url) override;
    std::string LastUrl() const override { return m_history.empty() ? "" : m_history[m_place]; }
    bool CanGoBack() const override { return m_place > 0; }
    void GoBack() override;
    bool CanGoForward() const override { return m_place + 1 < m_history.size(); }
    void GoForward() override;

    static void Describe(Type<DesktopWebView>& type);

private:
    friend class DesktopBrowser;

    void OnDestroy() override { m_settings = {}; }
    void Visit(std::size_t place);
    void Later(const Callback& callback, std::string text);

    Settings m_settings;
    Margins m_margins;
    bool m_isVisible = false;
    std::vector<std::string> m_history;
    std::size_t m_place = 0;
};

} // namespace Engine
