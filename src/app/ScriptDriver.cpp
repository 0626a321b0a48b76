#include "app/ScriptDriver.h"

#include "core/lua/LuaInjector.h"
#include "core/lua/LuaManager.h"
#include "core/managers/GameGlobal.h"
#include "engine/Application.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/io/Files.h"

namespace App {

using namespace Engine;

ScriptDriver::ScriptDriver(std::string path) : m_path(std::move(path)), m_errorsBefore(Log::ScriptErrors()) {}

void ScriptDriver::Resume() {
    const auto root = GameGlobal::Instance();
    // A total reset ends the global script first. The root counts as ready for some frames more, while managers go.
    if (!root || !root->IsReady() || !root->GetComponent<VEXA::Lua::LuaInjector>()) return;
    try {
        Step();
    } catch (const std::exception& failure) {
        m_errorsAtFailure = Log::ScriptErrors();
        Log::Error(failure.what());
        Application::Quit(EXIT_FAILURE);
    }
}

void ScriptDriver::LetGo() {
    m_coroutine = {};
    m_host = nullptr;
}

int ScriptDriver::ExitCode(int exitCode) const {
    const std::size_t errors = m_errorsAtFailure.value_or(Log::ScriptErrors()) - m_errorsBefore;
    if (errors == 0) return exitCode;
    Log::Error(fmt::format("{} script error{} reached the log during the run", errors, errors == 1 ? "" : "s"));
    return EXIT_FAILURE;
}

void ScriptDriver::Step() {
    const auto host = VEXA::Lua::LuaManager::Instance();
    if (host && host->Bridge().Env() && std::exchange(m_host, host) != host)
        m_coroutine = host->Bridge().Env()->LoadCoroutine(Files::Read(m_path), m_path);
    if (!m_coroutine) throw Error("the content has no Lua host to run '{}'", m_path);

    // A coroutine also ends when a reset closes its environment, which is not the script's end.
    if (!m_coroutine() && m_host && m_host->Bridge().Env()) Application::Quit();
}

} // namespace App
