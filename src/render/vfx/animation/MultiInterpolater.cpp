/*
 * Passes each control on to the interpolaters of the current play and counts completions down
 * until the shared callback may run. All of that lives in a state that can outlast the object.
 */
#include "render/vfx/animation/MultiInterpolater.h"

namespace VEXA::VFX {

// The state owns interpolaters that hold this action, so a strong pointer would form a cycle.
MultiInterpolater::MultiInterpolater()
    : m_countDown([weak = std::weak_ptr(m_state)] {
          const auto state = weak.lock();
          if (!state) return;
          --state->interpolaterCount;
          state->ReportIfDone();
      }) {}

template <class Work>
bool MultiInterpolater::ForEach(Work work) {
    // Keeps the state alive if a callback destroys the object.
    const auto state = m_state;
    const std::uint32_t play = state->plays;
    for (const auto& interpolater : state->current)
        if (interpolater && state->plays == play) work(*interpolater);
    return state->plays == play;
}

void MultiInterpolater::Pause(bool pause) {
    ForEach([pause](InterpolaterBase& interpolater) { interpolater.Pause(pause); });
}

// Earlier interpolaters still need the count and the callback, so both are then left alone.
void MultiInterpolater::Kill() {
    const auto state = m_state;
    if (!ForEach([](InterpolaterBase& interpolater) { interpolater.Kill(); }) || !state->earlier.empty()) return;
    // What is endless has not reported.
    state->interpolaterCount = 0;
    state->callback = nullptr;
}

void MultiInterpolater::Goto(float time, bool play) {
    ForEach([=](InterpolaterBase& interpolater) { interpolater.Goto(time, play); });
}

void MultiInterpolater::SetTimeScale(float timeScale) {
    ForEach([timeScale](InterpolaterBase& interpolater) { interpolater.SetTimeScale(timeScale); });
}

// The count is not reset: with 2 still running, one more makes 3.
void MultiInterpolater::BeginPlay(const Engine::Action& callback) {
    ++m_state->plays;
    m_state->callback = callback;
    for (auto& interpolater : m_state->current)
        if (interpolater && interpolater->HasTweens()) m_state->earlier.push_back(std::move(interpolater));
}

void MultiInterpolater::State::ReportIfDone() {
    // Emptied before the call, so a play begun inside it keeps its own callback.
    if (interpolaterCount == 0 && callback) std::exchange(callback, nullptr)();
}

} // namespace VEXA::VFX
