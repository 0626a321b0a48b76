/*
 * Logs the time from construction to the first Dispose.
 */
#include "core/log/ScopeTimer.h"

#include "core/log/LogTool.h"
#include "engine/base/types/Type.h"

using namespace std::chrono;

ENGINE_REGISTER(ScopeTimer);

void ScopeTimer::Describe(Engine::Type<ScopeTimer>& type) {
    type.Constructor<std::string>("(message)").Method("Dispose()", &ScopeTimer::Dispose);
}

void ScopeTimer::Dispose() {
    // The destructor calls this again after an explicit Dispose, and the flag keeps it to one
    // line.
    if (std::exchange(m_isDisposed, true)) return;
    // Cut to whole milliseconds, then turned into seconds: 1234.9 ms becomes 1.234.
    const duration<float> elapsed = duration_cast<milliseconds>(steady_clock::now() - m_startTick);
    VEXA::Debug::LogTool::LogInfo("Debug", "{} in {} seconds", m_message, elapsed.count());
}
