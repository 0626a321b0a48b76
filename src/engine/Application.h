#pragma once

#include "engine/audio/SoundOutput.h"
#include "engine/device/DisplayOptions.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace Engine {

template <class T>
class Type;

struct ApplicationOptions {
    std::string contentFolder;
    std::string dataFolder;
    SoundOutput soundOutput = SoundOutput::None;
    DisplayOptions display;

    /// Every frame lasts exactly this long, and none waits.
    std::optional<std::chrono::nanoseconds> fixedFrameLength;
};

/// The engine while it runs: its start, its frames and its end. There is one at a time, on the main thread.
class Application {
public:
    /// Asks for the first scene. Throws when the content cannot be used, or the display cannot be had.
    explicit Application(const ApplicationOptions& options);
    Application(const Application&) = delete;

    /// Runs the quit hooks, then destroys every object and every service.
    ~Application();

    /// Runs frames in real time until someone asks to quit, and returns the exit code.
    /// `afterFrame` runs between frames.
    int Run(const std::function<void()>& afterFrame = nullptr);

    /// One frame of the given length, for those who keep the time themselves.
    void Step(std::chrono::nanoseconds length);

    /// Ends `Run` after the current frame. The first code asked for counts.
    static void Quit(int exitCode = 0);
    static bool IsQuitting();

    /// For the device: the application has gone to or come from the background, has lost or gained the focus.
    static void SetPaused(bool paused);
    static void SetFocused(bool focused);

    /// Whether frames go on while the application is paused. Device messages are always handled.
    static bool RunsInBackground();
    static void SetRunsInBackground(bool runs);

    static void Describe(Type<Application>& type);

private:
    static Application& Current();
    void ShutDown();

    std::optional<std::chrono::nanoseconds> m_fixedFrameLength;
    std::optional<int> m_exitCode;
    bool m_paused = false;
    bool m_focused = true;
    bool m_runsInBackground = false;
};

} // namespace Engine
