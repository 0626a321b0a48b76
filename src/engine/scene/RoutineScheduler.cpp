/*
 * Drives frame routines from their first step to their end. Start takes that step at once; a step
 * runs to the next suspension, for which BeginWait has recorded the condition, and Run later steps
 * the routines for which IsDue finds it met. A routine ends by finishing, failing or being halted,
 * and its coroutine is destroyed only when it is not executing. Ended routines stay in the list
 * until the pass is over, so that indices hold during the walk.
 */
#include "engine/scene/RoutineScheduler.h"

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/scene/Component.h"

namespace Engine {
namespace {

using Status = FrameRoutine::State::Status;

// Ten frames of 0.1 s must end a wait of 1 s, however the sum was rounded.
constexpr double Tolerance = 1e-6;

} // namespace

void RoutineScheduler::Start(const FrameRoutine& routine, Component& owner) {
    const std::shared_ptr<State>& state = routine.m_state;
    if (!state) throw Error("there is no routine to start");
    if (state->status != Status::Made) throw Error("a routine can be started only once");
    if (!owner.IsOnActiveObject()) {
        Log::Error(fmt::format("A routine cannot start on {}: its object is not active", owner.ToString()));
        return Halt(*state);
    }
    state->status = Status::Running;
    state->owner = owner;
    std::erase_if(owner.m_routines, [](const FrameRoutine& known) { return !known.IsRunning(); });
    owner.m_routines.push_back(routine);
    m_running.push_back(state);
    Step(state);
}

void RoutineScheduler::Halt(State& routine) {
    if (routine.status == Status::Ended) return;
    // Destroying the coroutine destroys its locals, one of which may hold the last reference to
    // this state.
    const auto keepAlive = routine.shared_from_this();
    routine.status = Status::Ended;
    if (routine.awaited && routine.ownsAwaited) Halt(*routine.awaited);
    // A routine that stops itself is still executing, so Step destroys it after resume returns.
    if (!routine.isStepping) End(routine);
}

void RoutineScheduler::BeginWait(State& routine, Wait wait) const {
    routine.wait = wait.kind;
    routine.waitFrame = Time::FrameCount();
    routine.waitPass = m_pass;
    const double now = wait.kind == Wait::Kind::RealSeconds ? Time::RealTime() : Time::ScaledTime();
    // A wait of 2 s begun at 10 s is due from 11.999999 s on.
    routine.deadline = now + wait.seconds - Tolerance;
}

bool RoutineScheduler::BeginWait(State& routine, const FrameRoutine& other) {
    // A routine that has stopped itself must still suspend, so that Step gets control back and can
    // destroy it.
    if (routine.status == Status::Ended) return true;
    const std::shared_ptr<State> awaited = other.m_state;
    // Set before Start, so that halting the parent during the nested routine's first step halts
    // that one too.
    routine.awaited = awaited;
    routine.ownsAwaited = awaited->status == Status::Made;
    if (routine.ownsAwaited) {
        awaited->isNested = true;
        Start(other, *routine.owner);
    }
    if (routine.status == Status::Ended) return true;
    // This is also the case when Start refused an inactive owner: the parent then goes on at once.
    if (awaited->status == Status::Ended) return false;
    awaited->waiters.push_back(routine.weak_from_this());
    return true;
}

void RoutineScheduler::Run(FramePhase phase) {
    if (phase != FramePhase::Routines && phase != FramePhase::EndOfFrame) return;
    ++m_pass;
    // By index: a step may start further routines.
    for (std::size_t i = 0; i < m_running.size(); ++i)
        if (IsDue(*m_running[i], phase)) Step(m_running[i]);
    std::erase_if(m_running, [](const auto& routine) { return routine->status == Status::Ended; });
}

// Takes the pointer by value, as a step may start routines and so move the elements of m_running.
void RoutineScheduler::Step(std::shared_ptr<State> routine) {
    routine->isStepping = true;
    routine->coroutine.resume();
    routine->isStepping = false;
    if (routine->status == Status::Running && !routine->coroutine.done()) return;

    // Being Ended already means that the routine was halted during this step.
    const bool wasStopped = std::exchange(routine->status, Status::Ended) == Status::Ended;
    End(*routine);
    // The failure of a nested routine is left for the parent to rethrow, unless the routine was
    // stopped.
    if (routine->failure && (wasStopped || !routine->isNested))
        Log::Unhandled(MessageOf(std::exchange(routine->failure, nullptr)));
    for (const auto& weak : std::exchange(routine->waiters, {}))
        if (auto waiter = weak.lock(); waiter && waiter->status == Status::Running) Step(std::move(waiter));
}

void RoutineScheduler::End(State& routine) {
    routine.awaited = nullptr;
    std::exchange(routine.coroutine, nullptr).destroy();
}

bool RoutineScheduler::IsDue(const State& routine, FramePhase phase) const {
    if (routine.status != Status::Running) return false;
    // One that finishes resumes its waiters itself; those of one that was stopped are found here.
    if (routine.awaited) return routine.awaited->status == Status::Ended;
    // Without the pass number, a routine started during the end-of-frame pass could be stepped
    // again in that same pass.
    if (routine.wait == Wait::Kind::EndOfFrame) return phase == FramePhase::EndOfFrame && routine.waitPass != m_pass;
    // Even Seconds(0) therefore lasts until another frame.
    if (phase != FramePhase::Routines || routine.waitFrame == Time::FrameCount()) return false;
    if (routine.wait == Wait::Kind::NextFrame) return true;
    return (routine.wait == Wait::Kind::RealSeconds ? Time::RealTime() : Time::ScaledTime()) >= routine.deadline;
}

} // namespace Engine
