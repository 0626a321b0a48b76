#pragma once

#include "engine/scene/Component.h"

namespace Engine {

/// A web page laid over the game. It begins hidden, and goes with its component.
class WebView : public Component {
public:
    using Callback = Callable<void(std::string)>;

    /// The callbacks run on the main thread, never inside one of the view's calls and never once it is destroyed.
    struct Settings {
        Callback onMessage; ///< what the page sends to the game
        Callback onError;
        Callback onHttpError;
        Callback onLoaded;
        Callback onHooked; ///< a navigation that the view has handed on instead of loading it
        bool isTransparent = false;
        std::string userAgent; ///< empty for the platform's own
    };

    /// From the edges of the screen, in pixels.
    struct Margins {
        int left = 0, top = 0, right = 0, bottom = 0;

        bool operator==(const Margins&) const = default;
    };

    virtual void SetMargins(Margins margins) = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual void Load(std::string url) = 0;

    /// Empty before the first load.
    virtual std::string LastUrl() const = 0;

    virtual bool CanGoBack() const = 0;
    virtual void GoBack() = 0;
    virtual bool CanGoForward() const = 0;
    virtual void GoForward() = 0;
};

/// The platform's maker of web views.
class Browser {
public:
    virtual ~Browser() = default;

    virtual WebView& AddView(SceneObject& object, WebView::Settings settings) = 0;
};

} // namespace Engine
