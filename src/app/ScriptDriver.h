#pragma once

#include "engine/base/types/Callable.h"

namespace VEXA::Lua {
class LuaManager;
}

namespace App {

/// Runs the file of `--script` as a coroutine among the game's scripts, and ends the run with it: 0 when it
/// returns, 1 when it raises. It begins whenever the root manager has become ready, and so anew after a total reset.
class ScriptDriver {
public:
    explicit ScriptDriver(std::string path) : m_path(std::move(path)) {}

    /// Once after each frame.
    void Resume();

private:
    void Step();

    std::string m_path;
    Engine::Handle<VEXA::Lua::LuaManager> m_host;
    Engine::Callable<bool()> m_coroutine;
};

} // namespace App
