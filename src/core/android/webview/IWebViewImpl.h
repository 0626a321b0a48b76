#pragma once

#include <string>

namespace VEXA::WebView {

/// What shows pages for the `WebViewManager`.
class IWebViewImpl {
public:
    virtual void Init() = 0;
    virtual void NavigateTo(std::string url) = 0;
    virtual void Refresh() = 0;
    virtual void GoBack() = 0;
    virtual void GoForward() = 0;
    virtual void Close() = 0;

protected:
    ~IWebViewImpl() = default;
};

} // namespace VEXA::WebView
