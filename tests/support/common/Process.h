#pragma once

#include "support/common/Paths.h"

#include <sys/types.h>

#include <optional>
#include <vector>

namespace Test {

/// Another program, with both its outputs captured. It is killed if it is still running when this goes.
class Process {
public:
    /// The first word is a path, or a name to look for along `PATH`.
    explicit Process(std::vector<std::string> command);
    ~Process() { Kill(); }

    /// The exit code, or 128 plus the signal that ended it.
    int Wait();
    void Kill();

    pid_t Id() const { return m_id; }

    /// What it has written so far.
    std::string Output() const;

private:
    TempFolder m_folder;
    pid_t m_id = 0;
    std::optional<int> m_exitCode;
};

} // namespace Test
