#pragma once

#include "support/common/Paths.h"

#include <sys/types.h>

#include <optional>
#include <vector>

namespace Test {

/// Another program, with both its outputs captured. It is killed if it is still running when this goes.
class Process {
public:
    /// The first word is a path, or a name to look for along `PATH`. Where the build is for another processor, each
    /// word that names one of its programs (below `BuildPath("bin")`) is preceded by the emulator's words, so that
    /// also a command that another program runs, as `env` does, comes under the emulator.
    explicit Process(std::vector<std::string> command);

    /// The command with the emulator's words before each program of the build, for a command that is handed on as
    /// one line, where the constructor cannot see its words.
    static std::vector<std::string> Emulated(std::vector<std::string> command);
    ~Process() { Kill(); }

    /// The exit code, or 128 plus the signal that ended it.
    int Wait();
    void Kill();

    pid_t Id() const { return m_id; }

    /// What it has written so far: nothing until it has opened its output, which under an emulator can come after
    /// the start has returned.
    std::string Output() const;

private:
    TempFolder m_folder;
    pid_t m_id = 0;
    std::optional<int> m_exitCode;
};

} // namespace Test
