#pragma once

#include "engine/base/Service.h"
#include "engine/base/async/Task.h"

namespace Engine {

/// Runs blocking work away from the main thread. Threads are started as they are needed, so that work which
/// waits for long holds nothing else up. Shut-down waits for work that has begun: let long work watch a
/// `CancellationToken`.
class ThreadPool final : public Service {
public:
    ThreadPool();
    ~ThreadPool() override;

    /// `work` runs on a pool thread and must touch no object, value or callable. It is destroyed, and its task
    /// finishes, on the main thread at the start of a later frame.
    template <class Work>
    static auto Start(Work work) {
        using Result = std::invoke_result_t<Work&>;
        using Stored = std::conditional_t<std::is_void_v<Result>, bool, Result>;
        struct TypedJob final : Job {
            explicit TypedJob(Work&& given) : work(std::move(given)) {}
            void Execute() override {
                if constexpr (std::is_void_v<Result>) work();
                else result.emplace(work());
            }
            void Report() override {
                if (failure) source.Fail(failure);
                else if constexpr (std::is_void_v<Result>) source.Complete();
                else source.Complete(std::move(*result));
            }
            Work work;
            std::optional<Stored> result;
            TaskSource<Result> source;
        };
        auto job = std::make_shared<TypedJob>(std::move(work));
        Task<Result> task = job->source.GetTask();
        Services::Use<ThreadPool>().Submit(std::move(job));
        return task;
    }

private:
    struct Job {
        virtual ~Job() = default;
        virtual void Execute() = 0;
        virtual void Report() = 0;
        std::exception_ptr failure;
    };
    class Workers;

    void Submit(std::shared_ptr<Job> job);

    std::unique_ptr<Workers> m_workers;
};

} // namespace Engine
