/*
 * Runs the application with the parsed options and turns the outcome into the exit code. Run owns
 * the script driver and RunApplication the application, so the driver exists before start-up and
 * is still there to judge the errors after shut-down.
 */
#include "app/Options.h"
#include "app/ScriptDriver.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/base/io/Files.h"
#include "engine/graphics/drawing/Graphics.h"

namespace {

int RunApplication(const App::Options& options, App::ScriptDriver* script) {
    Engine::Application application(options.application);
    const int exitCode = application.Run([&] {
        // The script has its turn before the frame limit is checked, so it also runs on the last
        // frame.
        if (script) script->Resume();
        if (options.frames && Engine::Time::FrameCount() >= *options.frames) Engine::Application::Quit();
    });
    if (script) script->LetGo();
    // Has to happen while `application` still exists, as leaving this function destroys it.
    if (!options.screenshot.empty())
        Engine::Files::Write(options.screenshot, Engine::Graphics::CaptureScreen().EncodePng());
    return exitCode;
}

int Run(const App::Options& options) {
    std::optional<App::ScriptDriver> script;
    if (!options.script.empty()) script.emplace(options.script);
    const int exitCode = RunApplication(options, script ? &*script : nullptr);
    // After the shut-down, whose script errors count as well.
    return script ? script->ExitCode(exitCode) : exitCode;
}

} // namespace

int main(int argc, char** argv) {
    const auto parsed = App::Options::Parse(argc, argv);
    if (const int* exitCode = std::get_if<int>(&parsed)) return *exitCode;
    try {
        return Run(std::get<App::Options>(parsed));
    } catch (const std::exception& failure) {
        Engine::Log::Error(failure.what());
        return 1;
    }
}
