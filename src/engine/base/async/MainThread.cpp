/*
 * Work posted from other threads collects in one locked queue that the schedulers share, and the
 * Messages phase of a frame takes out the whole batch and runs it in posting order. What that work
 * posts in turn lands in the emptied queue and waits for the next run.
 */
#include "engine/base/async/MainThread.h"

#include "engine/base/Log.h"

#include <mutex>
#include <vector>

namespace Engine {

struct Scheduler::Queue {
    std::vector<std::function<void()>> TakeAll(bool close) {
        const std::lock_guard lock(mutex);
        closed = closed || close;
        return std::exchange(work, {});
    }

    std::mutex mutex;
    std::vector<std::function<void()>> work;
    bool closed = false;
};

void Scheduler::Post(std::function<void()> work) const {
    const std::lock_guard lock(m_queue->mutex);
    if (!m_queue->closed) m_queue->work.push_back(std::move(work));
}

MainThread::MainThread() : m_scheduler(std::make_shared<Scheduler::Queue>()) {}

MainThread::~MainThread() {
    // Closed for good, because schedulers that outlive this object still share the queue and would
    // otherwise fill it.
    m_scheduler.m_queue->TakeAll(true);
}

Task<> MainThread::NextFrame() {
    const TaskSource<> source;
    Post([source] { source.Complete(); });
    return source.GetTask();
}

void MainThread::Run(FramePhase phase) {
    if (phase != FramePhase::Messages) return;
    // The lock is already released here, so work may post again without a deadlock. Each callable
    // is destroyed right after its call, not with the batch.
    for (auto& work : m_scheduler.m_queue->TakeAll(false)) Contained(std::exchange(work, nullptr));
}

// The queue stays open: a worker that is still winding down must not be left to drop main-thread state itself.
void MainThread::Stop() {
    m_scheduler.m_queue->TakeAll(false);
}

} // namespace Engine
