#pragma once

#include "engine/base/async/Resumer.h"

namespace Engine {

class Component;

/// What a frame routine can wait for: `co_await Wait::Seconds(2)`.
struct Wait {
    enum class Kind { NextFrame, EndOfFrame, Seconds, RealSeconds };

    static Wait NextFrame() { return {}; }

    /// After this frame has been drawn.
    static Wait EndOfFrame() { return {Kind::EndOfFrame}; }

    /// In scaled time. Like the next, it lasts at least until the next frame.
    static Wait Seconds(float seconds) { return {Kind::Seconds, seconds}; }
    static Wait RealSeconds(float seconds) { return {Kind::RealSeconds, seconds}; }

    static void Describe(Type<Wait>& type);

    Kind kind = Kind::NextFrame;
    float seconds = 0;
};

/// A coroutine that is stepped by the frame loop and lives on a component.
///
/// Calling the coroutine makes the routine; `Component::StartRoutine` runs its first step, inside that call.
/// It awaits a `Wait` or another routine. One not yet started runs nested: it is stopped with its parent, and
/// its failure is the parent's. Either way the parent goes on in the frame in which the other ends.
///
/// A `FrameRoutine` is also the handle by which the routine is stopped. An empty one is no routine.
class FrameRoutine {
public:
    class promise_type;
    struct State;

    FrameRoutine() = default;

    explicit operator bool() const { return m_state != nullptr; }
    bool operator==(const FrameRoutine&) const = default;

    /// Started, and neither finished nor stopped.
    bool IsRunning() const;

    /// The routine takes no further step. From within, it runs on to its next wait.
    void Stop() const;

    /// The routine that this one is waiting for, if any.
    FrameRoutine Awaited() const;

    static void Describe(Type<FrameRoutine>& type);

private:
    friend class RoutineScheduler;

    explicit FrameRoutine(std::shared_ptr<State> state) : m_state(std::move(state)) {}

    std::shared_ptr<State> m_state;
};

class FrameRoutine::promise_type : public Detail::SelfKeeper {
public:
    using SelfKeeper::SelfKeeper;

    struct NestedAwaiter {
        bool await_ready() const { return !other; }
        bool await_suspend(std::coroutine_handle<>) const;
        void await_resume() const;

        State& self;
        FrameRoutine other;
    };

    FrameRoutine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    std::suspend_always await_transform(Wait wait);
    NestedAwaiter await_transform(FrameRoutine other) { return {*m_state, std::move(other)}; }

private:
    State* m_state = nullptr;
};

} // namespace Engine
