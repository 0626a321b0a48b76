#pragma once

#include "engine/base/async/Task.h"

#include <deque>

namespace Engine {

/// Lets a number of tasks in at a time, first come first served. Main thread only.
class Semaphore {
public:
    explicit Semaphore(int permits) : m_permits(permits) {}

    Task<> Acquire();

    /// Hands the permit to the longest waiter, which resumes inside this call.
    void Release();

private:
    int m_permits;
    std::deque<TaskSource<>> m_waiting;
};

} // namespace Engine
