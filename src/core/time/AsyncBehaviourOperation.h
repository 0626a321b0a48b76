#pragma once

#include "engine/base/types/Event.h"

#include <coroutine>

namespace VEXA::Utility {

class AsyncBehaviourOperationAwaiter;

/// One wait of `AsyncBehaviour`, which a task can `co_await`. Copies are the same operation.
class AsyncBehaviourOperation {
public:
    AsyncBehaviourOperation();

    bool IsDone() const { return m_state->isDone; }
    Engine::Event<>& OnComplete() const { return m_state->onComplete; }

    /// Those who wait go on inside this call, in the order in which they began to wait.
    void SetDone() const;

    AsyncBehaviourOperationAwaiter GetAwaiter() const;
    AsyncBehaviourOperationAwaiter operator co_await() const;

    static void Describe(Engine::Type<AsyncBehaviourOperation>& type);

private:
    struct State {
        bool isDone = false;
        Engine::Event<> onComplete;
    };

    std::shared_ptr<State> m_state = std::make_shared<State>();
};

class AsyncBehaviourOperationAwaiter {
public:
    explicit AsyncBehaviourOperationAwaiter(AsyncBehaviourOperation operation) : m_operation(std::move(operation)) {}

    bool await_ready() const { return m_operation.IsDone(); }
    void await_suspend(std::coroutine_handle<> waiter) const;
    void await_resume() const {}

private:
    AsyncBehaviourOperation m_operation;
};

} // namespace VEXA::Utility
