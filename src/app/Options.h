#pragma once

#include "engine/Application.h"

#include <variant>

namespace App {

/// What the command line asks of the desktop host.
struct Options {
    Engine::ApplicationOptions application;

    /// Ends the run after that many frames.
    std::optional<int> frames;
    std::string script;

    /// Where the last frame goes, as a PNG file.
    std::string screenshot;

    /// The exit code instead, after printing the help or what is wrong.
    static std::variant<Options, int> Parse(int argc, char** argv);
};

} // namespace App
