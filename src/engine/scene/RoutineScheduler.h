/*
 * Defines what is kept for each frame routine and the service that steps it. The state is shared
 * by the handles, the scheduler's list while the routine runs, and a routine that awaits it;
 * whichever lets go last frees it.
 */
#pragma once

#include "engine/base/Service.h"
#include "engine/scene/FrameRoutine.h"

#include <exception>
#include <optional>
#include <vector>

namespace Engine {

struct FrameRoutine::State : std::enable_shared_from_this<State> {
    enum class Status { Made, Running, Ended };

    // Matters for a routine that was made but never started, which End has not destroyed.
    ~State() {
        if (coroutine) coroutine.destroy();
    }

    std::coroutine_handle<> coroutine;
    Status status = Status::Made;
    bool isStepping = false;
    Handle<Component> owner;
    std::exception_ptr failure;

    Wait::Kind wait = Wait::Kind::NextFrame;
    int waitFrame = 0;
    std::uint64_t waitPass = 0;
    double deadline = 0;

    std::shared_ptr<State> awaited;
    // Kept by the awaited routine, whereas ownsAwaited is kept by the one that waits.
    bool isNested = false;
    bool ownsAwaited = false;
    // Weak, since a waiter already holds the routine it awaits and the two would otherwise keep
    // each other alive.
    std::vector<std::weak_ptr<State>> waiters;
};

/// Steps the running frame routines, in the order in which they were started.
class RoutineScheduler final : public Service {
public:
    using State = FrameRoutine::State;

    void Start(const FrameRoutine& routine, Component& owner);
    static void Halt(State& routine);

    void BeginWait(State& routine, Wait wait) const;

    /// False when `other` has ended already, so that `routine` need not suspend.
    bool BeginWait(State& routine, const FrameRoutine& other);

    void Run(FramePhase phase) override;

private:
    static void Step(std::shared_ptr<State> routine);
    static void End(State& routine);
    bool IsDue(const State& routine, FramePhase phase) const;

    // Keeps a routine running even when its caller has dropped the handle.
    std::vector<std::shared_ptr<State>> m_running;
    std::uint64_t m_pass = 0;
};

} // namespace Engine
