#pragma once

#include "engine/base/Service.h"
#include "engine/base/async/Task.h"

namespace Engine {

/// The door through which other threads reach the main thread. Take one on the main thread and give it to the
/// worker: it may be copied, used from any thread and kept past shut-down, when what it is given is dropped.
class Scheduler {
public:
    /// Runs `work` at the start of the next frame, after what was posted before it.
    void Post(std::function<void()> work) const;

private:
    friend class MainThread;
    struct Queue;

    explicit Scheduler(std::shared_ptr<Queue> queue) : m_queue(std::move(queue)) {}

    std::shared_ptr<Queue> m_queue;
};

/// Runs the work that is posted to the main thread.
class MainThread final : public Service {
public:
    MainThread();
    ~MainThread() override;

    static Scheduler GetScheduler() { return Services::Use<MainThread>().m_scheduler; }
    static void Post(std::function<void()> work) { GetScheduler().Post(std::move(work)); }

    /// Done at the start of the next frame.
    static Task<> NextFrame();

    void Run(FramePhase phase) override;
    void Stop() override;

private:
    Scheduler m_scheduler;
};

} // namespace Engine
