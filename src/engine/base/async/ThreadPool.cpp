/*
 * Jobs pass from the submitting thread through a locked queue to a worker, which executes them and
 * posts them back for the main thread to report. The mutex guards the queue, the thread list, the
 * idle count and the stop flag.
 */
#include "engine/base/async/ThreadPool.h"

#include "engine/base/async/MainThread.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace Engine {

class ThreadPool::Workers {
public:
    ~Workers() {
        {
            const std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_all();
        // Joined before the members go, since the workers use them until they return.
        for (std::thread& thread : m_threads) thread.join();
    }

    void Submit(std::shared_ptr<Job> job) {
        const std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
        // Idle threads are weighed against all queued jobs: with one idle thread and two jobs, 2 >
        // 1 starts another. Once the limit is reached, jobs wait their turn.
        if (m_jobs.size() > m_idle && m_threads.size() < MostThreads) m_threads.emplace_back([this] { Work(); });
        m_wake.notify_one();
    }

private:
    static constexpr std::size_t MostThreads = 12;

    std::shared_ptr<Job> NextJob() {
        std::unique_lock lock(m_mutex);
        ++m_idle;
        m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
        --m_idle;
        // Stopping comes before queued jobs: those not yet begun are never executed, and their
        // tasks are abandoned when the queue is destroyed.
        if (m_stopping) return nullptr;
        std::shared_ptr<Job> job = std::move(m_jobs.front());
        m_jobs.pop_front();
        return job;
    }

    void Work() {
        while (std::shared_ptr<Job> job = NextJob()) {
            try {
                job->Execute();
            } catch (const std::exception&) {
                job->failure = std::current_exception();
            }
            // The job is moved along, so the worker keeps no reference that could make it the one
            // to destroy the job. Posting also takes the queue's lock, which makes the result or
            // failure visible to the main thread.
            m_mainThread.Post([job = std::move(job)] { job->Report(); });
        }
    }

    // Taken first, so that the main thread's queue outlives the pool.
    Scheduler m_mainThread = MainThread::GetScheduler();
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::shared_ptr<Job>> m_jobs;
    std::vector<std::thread> m_threads;
    std::size_t m_idle = 0;
    bool m_stopping = false;
};

ThreadPool::ThreadPool() : m_workers(std::make_unique<Workers>()) {}

ThreadPool::~ThreadPool() = default;

void ThreadPool::Submit(std::shared_ptr<Job> job) {
    m_workers->Submit(std::move(job));
}

} // namespace Engine
