/*
 * Ties C++ coroutines to the frame scheduler and describes waits and routines to the type system.
 * Calling a coroutine makes a shared state that owns it and that the handles point to, while the
 * promise keeps only a plain pointer back. Awaiting a wait or a non-empty routine goes to
 * BeginWait, which notes in that state what has to happen before the scheduler resumes it.
 */
#include "engine/scene/FrameRoutine.h"

#include "engine/base/types/Type.h"
#include "engine/scene/RoutineScheduler.h"

namespace Engine {

ENGINE_REGISTER(Wait);
ENGINE_REGISTER(FrameRoutine);

void Wait::Describe(Type<Wait>& type) {
    type.Static("NextFrame()", &Wait::NextFrame)
        .Static("EndOfFrame()", &Wait::EndOfFrame)
        .Static("Seconds(seconds)", &Wait::Seconds)
        .Static("RealSeconds(seconds)", &Wait::RealSeconds)
        .Method("operator==(other)", [](const Wait& a, Wait b) { return a.kind == b.kind && a.seconds == b.seconds; });
}

void FrameRoutine::Describe(Type<FrameRoutine>& type) {
    type.Property("isRunning", &FrameRoutine::IsRunning)
        .Method("Stop()", &FrameRoutine::Stop)
        .Method("operator==(other)", [](const FrameRoutine& a, const FrameRoutine& b) { return a == b; })
        .ReadAlso([](const Value& value, FrameRoutine&) { return value.IsNone(); });
}

bool FrameRoutine::IsRunning() const {
    return m_state && m_state->status == State::Status::Running;
}

void FrameRoutine::Stop() const {
    if (m_state) RoutineScheduler::Halt(*m_state);
}

FrameRoutine FrameRoutine::Awaited() const {
    return FrameRoutine(m_state ? m_state->awaited : nullptr);
}

FrameRoutine FrameRoutine::promise_type::get_return_object() {
    auto state = std::make_shared<State>();
    state->coroutine = std::coroutine_handle<promise_type>::from_promise(*this);
    m_state = state.get();
    return FrameRoutine(std::move(state));
}

// The failure stays in the state until the scheduler logs it or a parent takes it in await_resume.
void FrameRoutine::promise_type::unhandled_exception() {
    m_state->failure = std::current_exception();
}

std::suspend_always FrameRoutine::promise_type::await_transform(Wait wait) {
    Services::Use<RoutineScheduler>().BeginWait(*m_state, wait);
    return {};
}

bool FrameRoutine::promise_type::NestedAwaiter::await_suspend(std::coroutine_handle<>) const {
    return Services::Use<RoutineScheduler>().BeginWait(self, other);
}

void FrameRoutine::promise_type::NestedAwaiter::await_resume() const {
    // Cleared first, because an ended routine left here would make the next timed wait look due at
    // once.
    const auto awaited = std::exchange(self.awaited, nullptr);
    // Only a routine that ran nested hands its failure on; taking it out means that it is reported
    // once.
    if (awaited && self.ownsAwaited && awaited->failure)
        std::rethrow_exception(std::exchange(awaited->failure, nullptr));
}

} // namespace Engine
