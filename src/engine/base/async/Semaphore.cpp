/*
 * A release passes its permit straight to a waiter, so the count rises only while nobody waits.
 */
#include "engine/base/async/Semaphore.h"

namespace Engine {

Task<> Semaphore::Acquire() {
    if (m_permits <= 0) return m_waiting.emplace_back().GetTask();
    --m_permits;
    return {};
}

void Semaphore::Release() {
    if (m_waiting.empty()) {
        ++m_permits;
        return;
    }
    // Taken off the queue first, as the resumed waiter may call back into this semaphore.
    const TaskSource<> next = std::move(m_waiting.front());
    m_waiting.pop_front();
    next.Complete();
}

} // namespace Engine
