/*
 * A task's state starts as pending and ends either as done, when its waiters run in order, or as
 * abandoned, when they are dropped without running. Scripts see that same state, so a script that
 * reads a failure observes it just as C++ code does.
 */
#include "engine/base/async/Task.h"

#include "engine/base/Log.h"
#include "engine/base/types/Type.h"
#include "engine/script/LuaEnvironment.h"

namespace Engine {

ENGINE_REGISTER(TaskState);

void TaskState::Describe(Type<TaskState>& type) {
    static constexpr auto result = [](TaskState& self) {
        self.RequireSuccess();
        return self.m_resultForScripts ? self.m_resultForScripts(self) : Value();
    };
    static constexpr auto error = [](TaskState& self) {
        return self.IsFailed() ? Value(MessageOf(self.Failure())) : Value();
    };
    type.Named("Engine.Task")
        .Property("isDone", &TaskState::IsDone)
        .Property("isFailed", &TaskState::IsFailed)
        .Property("result", result)
        .Property("error", error)
        .Method("Then(onSuccess, onFailure)", [](TaskState& self, Function onSuccess, Function onFailure) {
            // A task may outlast the scripts that wait for it, as a total reset always does.
            LuaEnvironment::HoldLoosely(onSuccess);
            LuaEnvironment::HoldLoosely(onFailure);
            // The waiter belongs to the state, so it cannot outlive it.
            self.OnDone([&self, onSuccess, onFailure] {
                // Without an `onFailure` the failure is not looked at here, so it can still be
                // logged when the state goes.
                if (!self.IsFailed() && onSuccess) onSuccess.Call(result(self));
                if (self.IsFailed() && onFailure) onFailure.Call(error(self));
            });
        });
}

TaskState::~TaskState() {
    if (m_failure && !m_observed) Log::Unhandled(MessageOf(m_failure));
}

std::exception_ptr TaskState::Failure() {
    // Asking before the task is done does not count as looking, so a failure that arrives later is
    // still logged.
    m_observed = IsDone();
    return m_failure;
}

void TaskState::RequireSuccess() {
    if (!IsDone()) throw Error("the task has not finished");
    if (m_failure) std::rethrow_exception(Failure());
}

void TaskState::OnDone(std::function<void()> waiter) {
    if (m_status == Status::Pending) m_waiters.push_back(std::move(waiter));
    else if (m_status == Status::Done) waiter();
}

void TaskState::Finish() {
    // Set before the waiters run, so that one added from inside a waiter runs at once instead of
    // joining a list that nobody walks again.
    m_status = Status::Done;
    for (auto& waiter : std::exchange(m_waiters, {})) Contained(std::exchange(waiter, nullptr));
}

void TaskState::Abandon() {
    if (m_status != Status::Pending) return;
    m_status = Status::Abandoned;
    // With the status already changed, a destructor that runs here and adds a waiter has it
    // dropped.
    std::exchange(m_waiters, {});
}

Task<> WhenAll(std::vector<Task<>> tasks) {
    // Waits for the end of a task without rethrowing, so that one failure does not cut short the
    // wait for the others.
    struct Settled {
        const Task<>& task;
        bool await_ready() const { return task.IsDone(); }
        void await_suspend(std::coroutine_handle<> waiter) const { task.await_suspend(waiter); }
        void await_resume() const {}
    };
    for (const Task<>& task : tasks) co_await Settled{task};
    // If the second and third of three tasks failed, this throws the second's failure and leaves
    // the third's unobserved.
    for (const Task<>& task : tasks) task.Result();
}

} // namespace Engine
