/*
 * Starts the engine's services, drives its frames and takes everything down again. The constructor
 * brings the services up in order of dependence and asks for the first scene. `Run` measures the
 * time and calls `Step`, which takes the services through the phases of a frame in a fixed order.
 * `Quit` only records an exit code, which `Run` looks at between frames. The static methods reach
 * the one instance through `s_current`.
 */
#include "engine/Application.h"

#include "engine/assets/ProjectSettings.h"
#include "engine/assets/SceneLoader.h"
#include "engine/audio/SoundSystem.h"
#include "engine/base/ObjectTable.h"
#include "engine/base/Time.h"
#include "engine/base/async/MainThread.h"
#include "engine/base/types/Type.h"
#include "engine/device/DeviceInput.h"
#include "engine/device/Folders.h"
#include "engine/device/Screen.h"
#include "engine/device/Window.h"
#include "engine/graphics/drawing/Graphics.h"
#include "engine/scene/FrameHooks.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/Scene.h"

#include <filesystem>
#include <thread>

namespace Engine {
namespace {

using Clock = std::chrono::steady_clock;

// A little over 60 a second, so that a display's own pace wins where there is one.
constexpr std::chrono::microseconds ShortestFrame{16'000};

Application* s_current = nullptr;

} // namespace

ENGINE_REGISTER(Application);

void Application::Describe(Type<Application>& type) {
    type.Static("Quit(exitCode = 0)", &Application::Quit)
        .StaticProperty("runsInBackground", &Application::RunsInBackground, &Application::SetRunsInBackground);
}

Application::Application(const ApplicationOptions& options) : m_fixedFrameLength(options.fixedFrameLength) {
    // Both checks stand outside the `try`, so a failure here does not shut down an application
    // that is already running.
    if (s_current) throw Error("an application is running already");
    if (!std::filesystem::is_directory(options.contentFolder))
        throw Error("the content folder '{}' does not exist", options.contentFolder);

    s_current = this;
    try {
        Time::Reset();
        // What everything else leans on comes first, and so goes last.
        Services::Use<Folders>(options.contentFolder, options.dataFolder);
        Services::Use<MainThread>();
        Services::Use<Scene>();
        Services::Use<FrameHooks>();
        Services::Use<RoutineScheduler>();
        Services::Use<SceneLoader>();
        Services::Use<SoundSystem>(options.soundOutput);

        const ProjectSettings& project = ProjectSettings::Get();
        Screen::Resize(options.display.width, options.display.height);
        // Without a display there is neither window nor device input, but the screen has its size
        // all the same.
        if (options.display.mode != DisplayMode::None) {
            Services::Use<Window>(options.display, project.productName, !m_fixedFrameLength);
            Services::Use<DeviceInput>();
        }
        Graphics::Start();
        if (!project.firstScene.empty()) SceneLoader::Load(project.firstScene);
    } catch (const std::exception&) {
        // The destructor does not run for a constructor that throws, so whatever has started is
        // taken down here.
        ShutDown();
        throw;
    }
}

Application::~Application() {
    // The quit hooks run while the scene and the services are still whole.
    Scene::Get().SendQuit();
    ShutDown();
}

int Application::Run(const std::function<void()>& afterFrame) {
    Clock::time_point previous = Clock::now();
    while (!m_exitCode) {
        const Clock::time_point begin = Clock::now();
        // A frame's length is the time from the start of the one before to its own start, waiting
        // included. The first one is therefore close to zero.
        Step(m_fixedFrameLength.value_or(begin - std::exchange(previous, begin)));
        if (afterFrame) afterFrame();
        // A frame that took 10 ms sleeps for 6 more; one that took 20 ms does not sleep.
        if (!m_fixedFrameLength) std::this_thread::sleep_until(begin + ShortestFrame);
    }
    return *m_exitCode;
}

void Application::Step(std::chrono::nanoseconds length) {
    using enum FramePhase;
    // Time does not advance here, while `Run` still moves its starting point on, so a pause does
    // not return as one very long frame.
    if (m_paused && !m_runsInBackground) return Services::Run(Messages);

    const int fixedSteps = Time::Advance(length.count());
    for (const FramePhase phase : {Messages, Input, FirstFrame}) Services::Run(phase);
    for (int step = 0; step < fixedSteps; ++step) Services::Run(FixedStep);
    for (const FramePhase phase : {Frame, Animation, Routines, LateFrame, Layout, Draw, EndOfFrame})
        Services::Run(phase);
    ObjectTable::EndFrame();
}

void Application::Quit(int exitCode) {
    // After `Quit(3)`, a later `Quit(0)` changes nothing and `Run` returns 3.
    if (!IsQuitting()) Current().m_exitCode = exitCode;
}

bool Application::IsQuitting() {
    return Current().m_exitCode.has_value();
}

void Application::SetPaused(bool paused) {
    // The hooks are called on a change only; reporting the same state twice sends one message.
    if (std::exchange(Current().m_paused, paused) != paused) Scene::Get().SendPause(paused);
}

void Application::SetFocused(bool focused) {
    if (std::exchange(Current().m_focused, focused) != focused) Scene::Get().SendFocus(focused);
}

bool Application::RunsInBackground() {
    return Current().m_runsInBackground;
}

void Application::SetRunsInBackground(bool runs) {
    Current().m_runsInBackground = runs;
}

Application& Application::Current() {
    if (!s_current) throw Error("the application is not running");
    return *s_current;
}

void Application::ShutDown() {
    // Makes `IsQuitting` true for everything that runs during the teardown, and keeps a code that
    // was already given.
    m_exitCode = m_exitCode.value_or(0);
    Scene::Get().Clear(true);
    // Services are stopped but still exist while the objects are destroyed. The objects' memory is
    // freed only after the services, which may hold handles to them, are gone.
    Services::StopAll();
    ObjectTable::DestroyAll();
    Services::DestroyAll();
    ObjectTable::FreeAll();
    // A destructor may have brought a service back.
    Services::DestroyAll();
    // Cleared last, so that the static methods work until the end and a new application can start
    // only then.
    s_current = nullptr;
}

} // namespace Engine
