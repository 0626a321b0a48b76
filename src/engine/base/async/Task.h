#pragma once

#include "engine/base/async/Resumer.h"
#include "engine/base/types/Convert.h"

#include <exception>
#include <functional>
#include <optional>
#include <vector>

namespace Engine {

/// What a task and its producer share, whatever the type of the result. This is also what scripts see of a task.
class TaskState {
public:
    TaskState() = default;
    TaskState(const TaskState&) = delete;

    /// Logs a failure that nobody looked at.
    virtual ~TaskState();

    bool IsDone() const { return m_status == Status::Done; }
    bool IsFailed() const { return m_failure != nullptr; }

    /// Looking at the failure makes it the caller's to report.
    std::exception_ptr Failure();

    /// Throws the failure, or an `Error` when the task is not done.
    void RequireSuccess();

    /// Runs `waiter` when the task is done: at once if it is, never if it has been abandoned.
    void OnDone(std::function<void()> waiter);

    void SetFailure(std::exception_ptr failure) { m_failure = std::move(failure); }
    void Finish();

    /// The producer is gone. The waiters are dropped, which destroys the coroutines among them.
    void Abandon();

    static void Describe(Type<TaskState>& type);

private:
    template <class T>
    friend struct Convert;
    enum class Status { Pending, Done, Abandoned };

    Status m_status = Status::Pending;
    bool m_observed = false;
    std::exception_ptr m_failure;
    std::vector<std::function<void()>> m_waiters;
    Value (*m_resultForScripts)(TaskState&) = nullptr;
};

namespace Detail {

template <class T>
struct TaskResult : TaskState {
    std::optional<T> value;
};

template <>
struct TaskResult<void> : TaskState {};

template <class T>
class TaskPromise;

} // namespace Detail

/// The outcome of asynchronous work on the main thread; a coroutine that returns one starts at once.
///
/// Awaiting a finished task does not suspend. Waiters resume inside the call that finishes it, in order. Awaiting
/// rethrows a failure; one that nobody observes is logged, so dropping a task is how work is left to run alone.
///
/// A coroutine's reference and view parameters dangle after its first suspension: take them by value. Its own
/// object stays in memory but may have been destroyed meanwhile: ask `IsAlive()`.
template <class T = void>
class Task {
public:
    using promise_type = Detail::TaskPromise<T>;

    /// A task that has nothing to do.
    Task()
        requires std::is_void_v<T>
        : m_state(std::make_shared<Detail::TaskResult<T>>()) {
        m_state->Finish();
    }

    explicit Task(std::shared_ptr<Detail::TaskResult<T>> state) : m_state(std::move(state)) {}

    bool IsDone() const { return m_state->IsDone(); }
    bool IsFailed() const { return m_state->IsFailed(); }
    std::exception_ptr Failure() const { return m_state->Failure(); }
    void OnDone(std::function<void()> waiter) const { m_state->OnDone(std::move(waiter)); }

    /// The result of a finished task; throws its failure. A result that cannot be copied is moved out.
    T Result() const {
        m_state->RequireSuccess();
        if constexpr (std::is_copy_constructible_v<T>) return *m_state->value;
        else if constexpr (!std::is_void_v<T>) return std::move(*m_state->value);
    }

    bool await_ready() const { return IsDone(); }
    void await_suspend(std::coroutine_handle<> waiter) const { OnDone(Resumer(waiter)); }
    T await_resume() const { return Result(); }

private:
    template <class U>
    friend struct Convert;

    std::shared_ptr<Detail::TaskResult<T>> m_state;
};

/// Produces a task by hand, for work that reports by callback. Copies share one task and only the first outcome
/// counts. When the last copy goes without an outcome, the task never finishes and its waiters are destroyed.
template <class T = void>
class TaskSource {
public:
    Task<T> GetTask() const { return Task<T>(m_producer->state); }
    bool IsDone() const { return m_producer->state->IsDone(); }

    template <class... Result>
    void Complete(Result&&... result) const {
        const auto state = m_producer->state; // a waiter may drop this source
        if (state->IsDone()) return;
        if constexpr (!std::is_void_v<T>) state->value.emplace(std::forward<Result>(result)...);
        state->Finish();
    }

    void Fail(std::exception_ptr failure) const {
        const auto state = m_producer->state;
        if (state->IsDone()) return;
        state->SetFailure(std::move(failure));
        state->Finish();
    }

private:
    struct Producer {
        ~Producer() { state->Abandon(); }
        std::shared_ptr<Detail::TaskResult<T>> state = std::make_shared<Detail::TaskResult<T>>();
    };
    std::shared_ptr<Producer> m_producer = std::make_shared<Producer>();
};

/// Done when every task is. It then fails with the first failure in list order; later ones are logged.
Task<> WhenAll(std::vector<Task<>> tasks);

template <class T>
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    std::vector<Task<>> waits;
    for (const Task<T>& task : tasks) waits.push_back([](Task<T> inner) -> Task<> { co_await inner; }(task));
    co_await WhenAll(std::move(waits));
    std::vector<T> results;
    for (const Task<T>& task : tasks) results.push_back(task.Result());
    co_return results;
}

namespace Detail {

template <class T>
class TaskPromiseBase : public SelfKeeper {
public:
    using SelfKeeper::SelfKeeper;

    ~TaskPromiseBase() {
        if (m_state) m_state->Abandon();
    }

    Task<T> get_return_object() { return Task<T>(m_state); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    void unhandled_exception() { m_state->SetFailure(std::current_exception()); }

    /// The frame goes before the waiters run, so that they never find its arguments still holding things.
    auto final_suspend() noexcept {
        struct Finisher : std::suspend_always {
            TaskPromiseBase& promise;
            void await_suspend(std::coroutine_handle<> coroutine) noexcept {
                const auto state = std::move(promise.m_state);
                coroutine.destroy();
                state->Finish();
            }
        };
        return Finisher{{}, *this};
    }

protected:
    std::shared_ptr<TaskResult<T>> m_state = std::make_shared<TaskResult<T>>();
};

template <class T>
class TaskPromise : public TaskPromiseBase<T> {
public:
    using TaskPromiseBase<T>::TaskPromiseBase;
    void return_value(T value) { this->m_state->value.emplace(std::move(value)); }
};

template <>
class TaskPromise<void> : public TaskPromiseBase<void> {
public:
    using TaskPromiseBase::TaskPromiseBase;
    void return_void() {}
};

} // namespace Detail

template <class T>
struct Convert<Task<T>> {
    static std::string Name() { return "task"; }

    static Value Write(const Task<T>& task) {
        if constexpr (!std::is_void_v<T>)
            task.m_state->m_resultForScripts = [](TaskState& state) {
                return Value(*static_cast<Detail::TaskResult<T>&>(state).value);
            };
        TaskState* state = task.m_state.get();
        return Value::Shared(TypeOf<TaskState>(), state, task.m_state);
    }
};

} // namespace Engine
