/*
 * Turns the command line into the options of a run, or into an exit code when there is nothing to
 * run. Parse starts from defaults based on the executable's place and the user's environment, and
 * lets the parser overwrite them. Flags that affect several settings are held in locals and
 * applied after parsing, so the order of arguments does not matter to them.
 */
#include "app/Options.h"

#include "engine/assets/BundleFile.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/assets/Resources.h"
#include "engine/base/Error.h"
#include "engine/base/types/TypeInfo.h"
#include "engine/graphics/values/Bitmap.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>

namespace App {
namespace {

namespace fs = std::filesystem;

// Two steps up from the executable: "/opt/demo/bin/client" gives "/opt/demo/sample". If the link
// cannot be read, the path is empty and the result is the relative "sample".
fs::path PackedSample() {
    std::error_code ignored;
    return fs::read_symlink("/proc/self/exe", ignored).parent_path().parent_path() / "sample";
}

// An empty XDG_DATA_HOME counts as unset. Without HOME either, the data goes below the working
// directory.
fs::path UserDataFolder() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return fs::path(data) / "vexa";
    const char* home = std::getenv("HOME");
    return fs::path(home ? home : ".") / ".local/share/vexa";
}

// Takes "1280x720" apart at the first 'x'. ValidationError is a ParseError, so throwing it during
// parsing ends in the same handler in Parse as the parser's own errors.
void ReadSize(const std::string& text, Engine::DisplayOptions& display) {
    const auto readSide = [](std::string_view digits, int& side) {
        const auto [end, error] = std::from_chars(digits.begin(), digits.end(), side);
        // The whole text must be consumed: in "1280x720x2" the second side reads "720x2", stops
        // after 720 and is refused. Empty sides and numbers too large for an int fail through the
        // error code.
        return error == std::errc() && end == digits.end() && side >= 1 && side <= Engine::Bitmap::LongestSide;
    };
    const std::size_t cross = text.find('x');
    if (cross == std::string::npos || !readSide(text.substr(0, cross), display.width) ||
        !readSide(text.substr(cross + 1), display.height))
        throw CLI::ValidationError("--size", fmt::format("expected a size such as 1280x720, at most {} on a side",
                                                         Engine::Bitmap::LongestSide));
}

/// As the content's resource "ProjectSettings" gives it, which ships with the application and no patch changes.
int PrintVersion(const fs::path& contentFolder) try {
    const fs::path path = contentFolder / Engine::Resources::Folder /
                          fmt::format("{}{}", Engine::ProjectSettings::ResourcePath, Engine::Resources::Extension);
    for (const Engine::AssetRecord& asset : Engine::BundleFile::Read(path).assets) {
        // The first asset of this type decides; the others in the bundle are passed over.
        if (asset.type != Engine::TypeOf<Engine::ProjectSettings>().FullName()) continue;
        fmt::print("{} {}\n", asset.document["productName"].Or<std::string>("Application"),
                   asset.document["version"].Or<std::string>("1.0.0"));
        return 0;
    }
    throw Engine::Error("{} holds no project settings", path.string());
} catch (const std::exception& failure) {
    fmt::print(stderr, "{}\n", failure.what());
    return 1;
}

} // namespace

std::variant<Options, int> Options::Parse(int argc, char** argv) {
    // Filled in before the options are declared, because their descriptions quote these folders
    // and an option that is not given leaves its value as it stands.
    Options options{{.contentFolder = PackedSample(),
                     .dataFolder = UserDataFolder(),
                     .soundOutput = Engine::SoundOutput::Speakers,
                     .display = {Engine::DisplayMode::Window}}};
    bool headless = false;
    bool showVersion = false;
    std::optional<double> fixedStep;

    CLI::App app("The VEXA client.");
    app.option_defaults()->take_last(); // so that what is passed through a wrapper overrides the wrapper's own
    app.add_option("--content", options.application.contentFolder,
                   fmt::format("The packed content; {} unless given", options.application.contentFolder))
        ->type_name("DIR");
    app.add_option("--data", options.application.dataFolder,
                   fmt::format("The writable root; {} unless given", options.application.dataFolder))
        ->type_name("DIR");
    app.add_option_function<std::string>(
           "--size", [&](const std::string& size) { ReadSize(size, options.application.display); },
           "The size of the picture in pixels")
        ->type_name("WxH");
    app.add_flag("--headless", headless, "Draw and mix off screen");
    app.add_option("--frames", options.frames,
                   "Exit after this many frames, counted from launch: with --fixed-step they pass quickly, and the "
                   "start-up's loads may not be done by then")
        ->check(CLI::PositiveNumber);
    // The lower bound is 1000 nanoseconds, so a step cannot round to zero below.
    app.add_option("--fixed-step", fixedStep, "Make every frame last this long, without waiting")
        ->type_name("MS")
        ->check(CLI::Range(0.001, 60'000.0));
    app.add_option("--script", options.script, "Run a Lua file as a coroutine, and exit when it ends")
        ->check(CLI::ExistingFile);
    app.add_option("--screenshot", options.screenshot, "Write the last frame as a PNG file")->type_name("FILE");
    app.add_flag("--version", showVersion, "Print the application's version, which its packed content gives");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Asking for help arrives here too; exit() prints the help or the error and returns the
        // matching code.
        return app.exit(error);
    }
    // Checked after parsing, so that --content applies wherever it stands on the line.
    if (showVersion) return PrintVersion(options.application.contentFolder);

    if (headless) {
        options.application.display.mode = Engine::DisplayMode::Offscreen;
        options.application.soundOutput = Engine::SoundOutput::Memory;
    }
    // Milliseconds may have a fraction: 16.6667 becomes 16,666,700 nanoseconds.
    if (fixedStep)
        options.application.fixedFrameLength =
            std::chrono::round<std::chrono::nanoseconds>(std::chrono::duration<double, std::milli>(*fixedStep));
    return options;
}

} // namespace App
