#include "app/Options.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <filesystem>

namespace App {
namespace {

namespace fs = std::filesystem;

fs::path PackedSample() {
    std::error_code ignored;
    return fs::read_symlink("/proc/self/exe", ignored).parent_path().parent_path() / "sample";
}

fs::path UserDataFolder() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return fs::path(data) / "vexa";
    const char* home = std::getenv("HOME");
    return fs::path(home ? home : ".") / ".local/share/vexa";
}

} // namespace

std::variant<Options, int> Options::Parse(int argc, char** argv) {
    Options options{{.contentFolder = PackedSample(),
                     .dataFolder = UserDataFolder(),
                     .soundOutput = Engine::SoundOutput::Speakers}};
    std::optional<double> fixedStep;

    CLI::App app("The VEXA client.");
    app.add_option("--content", options.application.contentFolder, "The packed content")->type_name("DIR");
    app.add_option("--data", options.application.dataFolder, "The writable root")->type_name("DIR");
    app.add_option("--frames", options.frames, "Exit after this many frames")->check(CLI::PositiveNumber);
    app.add_option("--fixed-step", fixedStep, "Make every frame last this long, without waiting")
        ->type_name("MS")
        ->check(CLI::Range(0.001, 60'000.0));
    app.add_option("--script", options.script, "Run a Lua file as a coroutine, and exit when it ends")
        ->check(CLI::ExistingFile);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error);
    }

    if (fixedStep)
        options.application.fixedFrameLength =
            std::chrono::round<std::chrono::nanoseconds>(std::chrono::duration<double, std::milli>(*fixedStep));
    return options;
}

} // namespace App
