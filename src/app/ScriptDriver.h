#pragma once

#include "engine/base/types/Callable.h"

#include <optional>

namespace VEXA::Lua {
class LuaManager;
}

namespace App {

/// Runs the file of `--script` as a coroutine among the game's scripts, and ends the run with it: 0 when it
/// returns, 1 when it raises. It begins whenever the root manager has become ready, and so anew after a total reset.
/// A run in which any script error reached the log fails too, so that a broken callback cannot pass unseen.
class ScriptDriver {
public:
    explicit ScriptDriver(std::string path);

    /// Once after each frame.
    void Resume();

    /// Drops the script before the application goes, which closes its environment.
    void LetGo();

    /// What the process exits with after the application ended with `exitCode`. When script errors other than the
    /// file's own reached the log, that is 1, and a last line gives their count.
    int ExitCode(int exitCode) const;

private:
    void Step();

    std::string m_path;
    std::size_t m_errorsBefore;
    /// Those logged before the file's own failure, which is logged too.
    std::optional<std::size_t> m_errorsAtFailure;
    Engine::Handle<VEXA::Lua::LuaManager> m_host;
    Engine::Callable<bool()> m_coroutine;
};

} // namespace App
