#pragma once

#include "engine/base/Math.h"
#include "engine/base/Service.h"
#include "engine/device/DisplayOptions.h"

#include <functional>
#include <string>
#include <vector>

union SDL_Event;
struct SDL_Window;

namespace Engine {

/// The application's window, on screen or off, with its GL context. It keeps `Screen` at its size, and tells
/// `Application` when it is closed, minimised or loses the focus. There is none in `DisplayMode::None`.
class Window final : public Service {
public:
    using Listener = std::function<void(const SDL_Event&)>;

    /// Throws when the system has no window or no OpenGL ES 3.0 to give.
    Window(const DisplayOptions& options, const std::string& title, bool waitsForDisplay);
    ~Window() override { Close(); }

    /// From now on `listener` hears every event of the system, in `FramePhase::Messages`, also while the
    /// application is paused. Without a window it hears nothing.
    static void Listen(Listener listener);

    /// From the coordinates of a mouse event to pixels of the screen.
    static Vector2 ToScreenPoint(Vector2 windowPoint);

    /// False off screen and while minimised.
    bool IsShowing() const;
    void SwapBuffers();

    void Run(FramePhase phase) override;

private:
    void Open(const DisplayOptions& options, const std::string& title);
    void Close();
    void OnWindowEvent(int what);
    void MeasureScreen();

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    bool m_isOffscreen;
    std::vector<Listener> m_listeners;
};

} // namespace Engine
