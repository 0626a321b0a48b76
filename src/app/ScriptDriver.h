#pragma once

#include "engine/script/LuaEnvironment.h"

namespace App {

/// Runs the file of `--script` as a coroutine, and ends the run with it: 0 when it returns, 1 when it raises.
class ScriptDriver {
public:
    explicit ScriptDriver(std::string path) : m_path(std::move(path)) {}

    /// Once after each frame.
    void Resume();

private:
    std::string m_path;
    Engine::LuaEnvironment m_environment;
    Engine::Callable<bool()> m_coroutine;
};

} // namespace App
