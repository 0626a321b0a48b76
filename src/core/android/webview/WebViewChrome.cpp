/*
 * Owns one embedded web view, made on first need and placed to fit the screen. Loading a page goes
 * through View, which creates the view if necessary; the view's callbacks then show it or log the
 * error, and messages from the page become script events. Close destroys the view, and the next
 * NavigateTo makes a new one.
 */
#include "core/android/webview/WebViewChrome.h"

#include "core/log/LogTool.h"
#include "core/lua/LuaManager.h"
#include "core/util/Text.h"
#include "engine/base/types/Type.h"
#include "engine/device/Screen.h"
#include "engine/device/sdk/Sdks.h"
#include "engine/device/sdk/WebView.h"
#include "engine/scene/Scene.h"

namespace VEXA::WebView {
namespace {

using namespace Engine;

constexpr auto ObjectName = "WebView";
constexpr float DesignWidth = 1920;
constexpr float DesignHeight = 1080;
constexpr float BottomStrip = 100;

// A little over 16:9.
constexpr float WideAspect = 1.7877778f;

// Keeps only pieces with exactly one "=": "id=7&x&a=b=c" gives just id = "7". The values stay
// text, and a repeated key keeps its last value.
Table ParametersOf(std::string_view query, const Lua::LuaManager& lua) {
    const Table parameters = lua.NewTable();
    for (const std::string_view piece : Utility::Text::Split(query, '&'))
        if (const auto parts = Utility::Text::Split(piece, '='); parts.size() == 2) parameters.Set(parts[0], parts[1]);
    return parameters;
}

} // namespace

ENGINE_REGISTER(WebViewChrome);

void WebViewChrome::Describe(Type<WebViewChrome>& type) {
    type.Base<DelegatedBehaviour>()
        .Method("Init()", &WebViewChrome::Init)
        .Method("NavigateTo(url)", &WebViewChrome::NavigateTo)
        .Method("Refresh()", &WebViewChrome::Refresh)
        .Method("GoBack()", &WebViewChrome::GoBack)
        .Method("GoForward()", &WebViewChrome::GoForward)
        .Method("Close()", &WebViewChrome::Close)
        .Method("OnPageLoadComplete(success, text)", &WebViewChrome::OnPageLoadComplete)
        .Method("OnReceivePageMessage(message)", &WebViewChrome::OnReceivePageMessage);
}

void WebViewChrome::NavigateTo(std::string url) {
    View().Load(std::move(url));
}

void WebViewChrome::Refresh() {
    if (m_webview && !m_webview->LastUrl().empty()) m_webview->Load(m_webview->LastUrl());
}

void WebViewChrome::GoBack() {
    if (m_webview && m_webview->CanGoBack()) m_webview->GoBack();
}

void WebViewChrome::GoForward() {
    if (m_webview && m_webview->CanGoForward()) m_webview->GoForward();
}

void WebViewChrome::Close() {
    if (!m_webview) return;
    // Hidden first, then destroyed at once rather than left for later, so a NavigateTo that
    // follows starts from a fresh view.
    m_webview->SetVisible(false);
    m_webview->DestroyNow();
}

void WebViewChrome::OnPageLoadComplete(bool success, std::string_view text) {
    // The text is used only for a failure, which leaves the view's visibility as it was: a first
    // page that fails stays hidden, and a later one leaves the view showing.
    if (success) View().SetVisible(true);
    else Debug::LogTool::LogError("WebView", text);
}

void WebViewChrome::OnReceivePageMessage(std::string_view message) {
    const auto lua = Lua::LuaManager::Instance();
    if (!lua) return;
    const std::size_t mark = message.find('?');
    const Table table = lua->NewTable();
    // Without a "?" the mark is npos, and substr then takes the whole message. Index 2 is set only
    // when there is a "?", so "pay?" has a parameter table, though an empty one, and "pay" has
    // none.
    table.Set(1, message.substr(0, mark));
    if (mark != std::string_view::npos) table.Set(2, ParametersOf(message.substr(mark + 1), *lua));
    TriggerEvent("WebViewCallback", table);
}

void WebViewChrome::OnDestroy() {
    Close();
    DelegatedBehaviour::OnDestroy();
}

Engine::WebView& WebViewChrome::View() {
    if (!m_webview) m_webview = CreateWebView();
    return *m_webview;
}

Engine::WebView& WebViewChrome::CreateWebView() {
    // Makes a callback with the outcome fixed in advance, so that two kinds of error and two kinds
    // of success all end in OnPageLoadComplete.
    const auto completing = [self = Handle(*this)](bool success) {
        return [self, success](const std::string& text) { self->OnPageLoadComplete(success, text); };
    };
    // An object of that name already in the scene is reused, and one is created only when there is
    // none.
    SceneObject* found = Scene::Find(ObjectName);
    Engine::WebView& view = Sdks::Get().browser->AddView(found ? *found : SceneObject::Create(ObjectName),
                                                         {.onMessage = {this, &WebViewChrome::OnReceivePageMessage},
                                                          .onError = completing(false),
                                                          .onHttpError = completing(false),
                                                          .onLoaded = completing(true),
                                                          .onHooked = completing(true)});
    AdjustWebViewMargin(view);
    return view;
}

void WebViewChrome::AdjustWebViewMargin(Engine::WebView& webview) {
    // Converted before dividing, since whole numbers would turn 2400 / 1080 into 2 and spoil the
    // comparison below.
    const auto width = static_cast<float>(Screen::Width());
    const auto height = static_cast<float>(Screen::Height());
    // On a wide screen the height sets the scale and only the bottom strip is kept free: 2400 by
    // 1080 gives a bottom margin of 100.
    if (width / height > WideAspect) return webview.SetMargins({.bottom = ToInt(height / DesignHeight * BottomStrip)});

    // Otherwise the width sets the scale, and the height left over is split between top and
    // bottom. For 1440 by 1080 the scale is 0.75 and the design area 810 high, so the top margin
    // is 135 and the bottom one 75 + 135 = 210.
    const float scale = width / DesignWidth;
    const float letterbox = (height - DesignHeight * scale) * 0.5f;
    webview.SetMargins({.top = ToInt(letterbox), .bottom = ToInt(scale * BottomStrip + letterbox)});
}

} // namespace VEXA::WebView
