/*
 * Opens an SDL window with an OpenGL ES context, visible or off screen, and empties SDL's event
 * queue in the Messages phase. An event is first handled here, where quitting, focus and pausing
 * go to Application and a new size to Screen, and is then passed to the listeners in the order in
 * which they were added. Open has to succeed before the rest of the constructor, which needs the
 * window and its current context.
 */
#include "engine/device/Window.h"

#include "engine/Application.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/device/Screen.h"

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

namespace Engine {
namespace {

constexpr const char* OffscreenDriver = "offscreen";

/// The driver would be unloaded with the last context. It then loses what it holds in its globals, which reads as a
/// leak, and takes long to load again when the engine is started once more.
void KeepDriverLoaded() {
    std::vector<std::string> libraries;
    const auto collect = [](dl_phdr_info* library, std::size_t, void* names) {
        static_cast<std::vector<std::string>*>(names)->emplace_back(library->dlpi_name);
        return 0;
    };
    dl_iterate_phdr(collect, &libraries);
    // RTLD_NOLOAD finds only what is already loaded and adds RTLD_NODELETE to it, so nothing new
    // comes in.
    for (const std::string& library : libraries)
        if (library.ends_with("_dri.so")) dlopen(library.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

} // namespace

Window::Window(const DisplayOptions& options, const std::string& title, bool waitsForDisplay)
    : m_isOffscreen(options.mode == DisplayMode::Offscreen) {
    // No destructor runs for a constructor that throws, so what Open had made must be closed here.
    try {
        Open(options, title);
    } catch (const Error&) {
        Close();
        throw;
    }
    KeepDriverLoaded();
    SDL_GL_SetSwapInterval(waitsForDisplay ? 1 : 0);
    MeasureScreen();
}

void Window::Listen(Listener listener) {
    if (Window* window = Services::Find<Window>()) window->m_listeners.push_back(std::move(listener));
}

// Window units can be coarser than pixels: with a window of 1280 by 720 and a picture of 2560 by
// 1440, (100, 50) becomes (200, 1340). Without a window the scale is 1.
Vector2 Window::ToScreenPoint(Vector2 windowPoint) {
    int width = Screen::Width(), height = Screen::Height();
    if (const Window* window = Services::Find<Window>()) SDL_GetWindowSize(window->m_window, &width, &height);
    const Vector2 pixel = windowPoint * (Screen::Size() / Vector2(width, height));
    return {pixel.x, Screen::Size().y - pixel.y};
}

bool Window::IsShowing() const {
    return !m_isOffscreen && (SDL_GetWindowFlags(m_window) & SDL_WINDOW_MINIMIZED) == 0;
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(m_window);
}

void Window::Run(FramePhase phase) {
    if (phase != FramePhase::Messages) return;
    for (SDL_Event event; SDL_PollEvent(&event);) {
        if (event.type == SDL_QUIT) Application::Quit();
        else if (event.type == SDL_WINDOWEVENT) OnWindowEvent(event.window.event);
        for (const Listener& listener : m_listeners) Contained([&] { listener(event); });
    }
}

void Window::Open(const DisplayOptions& options, const std::string& title) {
    if (m_isOffscreen) {
        // Set before SDL starts, since the driver is chosen then; the override also beats the
        // environment variable.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, OffscreenDriver, SDL_HINT_OVERRIDE);
        // SDL would turn an interrupt into a request to quit, and a run that was cut short would report success.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw Error("there is no display to draw on: {}", SDL_GetError());
    // SDL may have picked the off-screen driver by itself. The flag then hides the window and
    // makes IsShowing false.
    if (!m_isOffscreen && SDL_GetCurrentVideoDriver() == std::string_view(OffscreenDriver)) {
        Log::Warning("There is no display, so the picture is drawn off screen.");
        m_isOffscreen = true;
    }

    // Attributes count for the window and context made after them, so they come first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

    const Uint32 look = m_isOffscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                options.height, SDL_WINDOW_OPENGL | look);
    // There is no context without a window, so the one check below covers both failures.
    if (m_window) m_context = SDL_GL_CreateContext(m_window);
    if (!m_context) throw Error("OpenGL ES 3.0 is needed for drawing, and cannot be had: {}", SDL_GetError());
}

// Takes things down in the reverse order of their making, skipping what a failed Open never made.
// SDL_Quit also ends the sensor subsystem that DeviceInput started.
void Window::Close() {
    if (m_context) SDL_GL_DeleteContext(m_context);
    if (m_window) SDL_DestroyWindow(m_window);
    SDL_Quit();
}

void Window::OnWindowEvent(int what) {
    switch (what) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: return MeasureScreen();
    case SDL_WINDOWEVENT_FOCUS_GAINED: return Application::SetFocused(true);
    case SDL_WINDOWEVENT_FOCUS_LOST: return Application::SetFocused(false);
    case SDL_WINDOWEVENT_MINIMIZED: return Application::SetPaused(true);
    // A minimized window may come back maximized, so both events end the pause.
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED: return Application::SetPaused(false);
    case SDL_WINDOWEVENT_CLOSE: return Application::Quit();
    default: return;
    }
}

void Window::MeasureScreen() {
    int width = 0, height = 0;
    // Asks for pixels, which differ from the window's units on a dense display.
    SDL_GL_GetDrawableSize(m_window, &width, &height);
    Screen::Resize(width, height);
}

} // namespace Engine
