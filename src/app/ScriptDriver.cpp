#include "app/ScriptDriver.h"

#include "engine/Application.h"
#include "engine/base/Log.h"
#include "engine/base/io/Files.h"

namespace App {

using namespace Engine;

void ScriptDriver::Resume() {
    try {
        if (!m_coroutine) m_coroutine = m_environment.LoadCoroutine(Files::Read(m_path), m_path);
        if (!m_coroutine()) Application::Quit(0);
    } catch (const std::exception& failure) {
        Log::Error(failure.what());
        Application::Quit(1);
    }
}

} // namespace App
