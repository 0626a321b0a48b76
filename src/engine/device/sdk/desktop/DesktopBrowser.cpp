/*
 * Imitates page loads with a list of addresses and a place in it. `Load`, `GoBack` and `GoForward`
 * all end in `Visit`, which picks a callback by the browser's outcome and leaves it to `Later` to
 * run.
 */
#include "engine/device/sdk/desktop/DesktopBrowser.h"

#include "engine/base/async/MainThread.h"
#include "engine/base/types/Type.h"
#include "engine/device/sdk/desktop/StandIns.h"

namespace Engine {

ENGINE_REGISTER(DesktopBrowser);
ENGINE_REGISTER_ENUM(DesktopBrowser::Outcome, Loaded, Error, HttpError);
ENGINE_REGISTER(DesktopWebView);

void DesktopBrowser::Describe(Type<DesktopBrowser>& type) {
    type.Property("outcome", &DesktopBrowser::outcome).Property("view", [](DesktopBrowser& self) { return self.view; });
}

WebView& DesktopBrowser::AddView(SceneObject& object, WebView::Settings settings) {
    view = object.AddComponent<DesktopWebView>();
    view->m_settings = std::move(settings);
    return *view;
}

void DesktopWebView::Describe(Type<DesktopWebView>& type) {
    type.Base<Component>()
        .Property("url", &DesktopWebView::LastUrl)
        .Property("isVisible", &DesktopWebView::IsVisible)
        .Method("SendPageMessage(message)", &DesktopWebView::SendPageMessage);
}

void DesktopWebView::Load(std::string url) {
    if (m_history.empty() || url != LastUrl()) {
        // Opening a new page drops those ahead of the current one: with a, b, c and the place at
        // b, loading d leaves a, b, d. An empty history must stay empty here, or a blank first
        // entry would appear.
        m_history.resize(m_history.empty() ? 0 : m_place + 1);
        m_place = m_history.size();
        m_history.push_back(std::move(url));
    }
    Visit(m_place);
}

void DesktopWebView::GoBack() {
    if (CanGoBack()) Visit(m_place - 1);
}

void DesktopWebView::GoForward() {
    if (CanGoForward()) Visit(m_place + 1);
}

void DesktopWebView::Visit(std::size_t place) {
    m_place = place;
    // Read at each visit, so a change of outcome counts from the next one. A failed visit has
    // still moved the place.
    switch (StandIns::Get().browser->outcome) {
    case DesktopBrowser::Outcome::Loaded: return Later(m_settings.onLoaded, LastUrl());
    case DesktopBrowser::Outcome::HttpError: return Later(m_settings.onHttpError, "404");
    default: return Later(m_settings.onError, "the page cannot be reached");
    }
}

void DesktopWebView::Later(const Callback& callback, std::string text) {
    // The closure has its own copy of the callback, so clearing `m_settings` does not stop it; the
    // test of the handle does.
    MainThread::Post([self = Handle(*this), callback, text = std::move(text)] {
        if (self && callback) callback(text);
    });
}

} // namespace Engine
