/*
 * Runs callbacks after a delay in frames or seconds, once or repeatedly, and builds the delayed
 * disabling of the component and its scene object on the same coroutines. The public methods pick
 * a coroutine and a clock and start it as a routine of this component. The two kinds of disable
 * each keep their routine in a member, so that a new request can stop the one before.
 */
#include "core/component/DelegatedBehaviour.h"
#include "core/time/Timer.h"
#include "engine/base/types/Type.h"

namespace VEXA::Utility {
namespace {

using namespace Engine;

// The number of repeats without an interval after which the frame is allowed to end.
constexpr int MostRepeatsInAFrame = 10'000;

/// Gives the seconds that the current frame counts.
using Clock = float (*)();

// With 3 frames it waits three times and then calls back. With 0 or less the loop is skipped, and
// the callback runs as the routine starts. An empty callback is allowed.
FrameRoutine DelayInvokeInFramesImpl(int frames, Action callback) {
    for (int i = 0; i < frames; ++i) co_await Wait::NextFrame();
    if (callback) callback();
}

FrameRoutine DelayInvokeAfter(Wait wait, Action callback) {
    co_await wait;
    if (callback) callback();
}

FrameRoutine DelayInvokeInSecondsImpl(float seconds, Clock delta, Action callback) {
    for (float elapsed = 0; elapsed < seconds;) {
        // The current frame's time is added before the wait, so the starting frame counts in full.
        // For 0.1 seconds at 0.03 a frame, the sum goes 0.03, 0.06, 0.09, 0.12, and the callback
        // follows the fourth wait.
        elapsed += delta();
        co_await Wait::NextFrame();
    }
    if (callback) callback();
}

FrameRoutine RepeatInvokeInSecondsImpl(float seconds, int times, Clock delta, Action callback) {
    // This first call comes on top of the repeats: `times` of 3 gives four calls in all.
    if (times != 0 && callback) callback();
    // Without an interval, a repeat that is endless or nearly so would never let the frame end.
    for (int i = 0; i < times; ++i) {
        // Without an interval the inner routine never waits, so the pause has to come from here.
        // For 25,000 repeats it falls before the 10,000th and the 20,000th. The negated test also
        // covers a NaN, with which the delay loop would not wait either.
        if (!(seconds > 0) && (i + 1) % MostRepeatsInAFrame == 0) co_await Wait::NextFrame();
        co_await DelayInvokeInSecondsImpl(seconds, delta, callback);
    }
    // A negative `times` skips the loop above and ends up here. Without an interval it calls back
    // once a frame.
    while (times < 0)
        co_await (seconds > 0 ? DelayInvokeInSecondsImpl(seconds, delta, callback)
                              : DelayInvokeInFramesImpl(1, callback));
}

} // namespace

void DelegatedBehaviour::DescribeDelays(Type<DelegatedBehaviour>& type) {
    using Self = DelegatedBehaviour;
    type.Method("DelayInvokeInFrames(frames, callback)", &Self::DelayInvokeInFrames)
        .Method("DelayInvokeEndOfFrame(callback)", &Self::DelayInvokeEndOfFrame)
        .Method("DelayInvokeInSeconds(seconds, callback)", &Self::DelayInvokeInSeconds)
        .Method("DelayInvokeInScaledSeconds(seconds, callback)", &Self::DelayInvokeInScaledSeconds)
        .Method("DelayInvokeInRealSeconds(seconds, callback)", &Self::DelayInvokeInRealSeconds)
        .Method("RepeatInvokeInSeconds(seconds, callback, times)", &Self::RepeatInvokeInSeconds)
        .Method("RepeatInvokeInScaledSeconds(seconds, callback, times)", &Self::RepeatInvokeInScaledSeconds)
        .Method("DisableInFrames(frames)", &Self::DisableInFrames)
        .Method("DisableInSeconds(seconds)", &Self::DisableInSeconds)
        .Method("DisableInScaledSeconds(seconds)", &Self::DisableInScaledSeconds)
        .Method("CancelDisable()", &Self::CancelDisable)
        .Method("IsPendingDisable()", &Self::IsPendingDisable)
        .Method("TryToDisable()", &Self::TryToDisable)
        .Method("DisableObjectInFrames(frames)", &Self::DisableObjectInFrames)
        .Method("DisableObjectInSeconds(seconds)", &Self::DisableObjectInSeconds)
        .Method("DisableObjectInScaledSeconds(seconds, callback)", &Self::DisableObjectInScaledSeconds)
        .Method("DisableGameObjectInScaledSeconds(seconds, del)", &Self::DisableGameObjectInScaledSeconds)
        .Method("IsPendingDisableObject()", &Self::IsPendingDisableObject);
}

FrameRoutine DelegatedBehaviour::DelayInvokeInFrames(int frames, Action callback) {
    return StartRoutine(DelayInvokeInFramesImpl(frames, std::move(callback)));
}

FrameRoutine DelegatedBehaviour::DelayInvokeEndOfFrame(Action callback) {
    return StartRoutine(DelayInvokeAfter(Wait::EndOfFrame(), std::move(callback)));
}

// The clock is passed as a function and not as a value, because the delay reads it anew in each
// frame.
FrameRoutine DelegatedBehaviour::DelayInvokeInSeconds(float seconds, Action callback) {
    return StartRoutine(DelayInvokeInSecondsImpl(seconds, Timer::unscaledDeltaTime, std::move(callback)));
}

FrameRoutine DelegatedBehaviour::DelayInvokeInScaledSeconds(float seconds, Action callback) {
    return StartRoutine(DelayInvokeInSecondsImpl(seconds, Timer::deltaTime, std::move(callback)));
}

FrameRoutine DelegatedBehaviour::DelayInvokeInRealSeconds(float seconds, Action callback) {
    return StartRoutine(DelayInvokeAfter(Wait::RealSeconds(seconds), std::move(callback)));
}

FrameRoutine DelegatedBehaviour::RepeatInvokeInSeconds(float seconds, Action callback, int times) {
    return StartRoutine(RepeatInvokeInSecondsImpl(seconds, times, Timer::unscaledDeltaTime, std::move(callback)));
}

FrameRoutine DelegatedBehaviour::RepeatInvokeInScaledSeconds(float seconds, Action callback, int times) {
    return StartRoutine(RepeatInvokeInSecondsImpl(seconds, times, Timer::deltaTime, std::move(callback)));
}

void DelegatedBehaviour::DisableInFrames(int frames) {
    Replace(m_disableRoutine, DelayInvokeInFramesImpl(frames, Disabling()));
}

void DelegatedBehaviour::DisableInSeconds(float seconds) {
    Replace(m_disableRoutine, DelayInvokeInSecondsImpl(seconds, Timer::unscaledDeltaTime, Disabling()));
}

void DelegatedBehaviour::DisableInScaledSeconds(float seconds) {
    Replace(m_disableRoutine, DelayInvokeInSecondsImpl(seconds, Timer::deltaTime, Disabling()));
}

// The member is emptied as well as the routine stopped, which is what makes `IsPendingDisable`
// false again. Nothing needs to be pending.
void DelegatedBehaviour::CancelDisable() {
    std::exchange(m_disableRoutine, {}).Stop();
}

void DelegatedBehaviour::TryToDisable() {
    if (!IsPendingDisable()) SetEnabled(false);
}

void DelegatedBehaviour::DisableObjectInFrames(int frames) {
    Replace(m_deactivateRoutine, DelayInvokeInFramesImpl(frames, Deactivating()));
}

void DelegatedBehaviour::DisableObjectInSeconds(float seconds) {
    Replace(m_deactivateRoutine, DelayInvokeInSecondsImpl(seconds, Timer::unscaledDeltaTime, Deactivating()));
}

void DelegatedBehaviour::DisableObjectInScaledSeconds(float seconds, Action callback) {
    Replace(m_deactivateRoutine,
            DelayInvokeInSecondsImpl(seconds, Timer::deltaTime, Deactivating(std::move(callback))));
}

void DelegatedBehaviour::Replace(FrameRoutine& pending, FrameRoutine next) {
    // Remembered before it starts: it may fire at once, and its callback may ask for another.
    std::exchange(pending, next).Stop();
    // `next` was copied into the member above, so both stand for the same routine, and stopping
    // the member later ends what is started here.
    StartRoutine(std::move(next));
}

// Holds a plain `this`, which relies on the routine ending when the component is destroyed.
Action DelegatedBehaviour::Disabling() {
    return [this] { SetEnabled(false); };
}

// `then` is moved into the action and runs in the same call, when the object is already inactive.
// An empty one is skipped.
Action DelegatedBehaviour::Deactivating(Action then) {
    return [this, then = std::move(then)] {
        GetSceneObject().SetActive(false);
        if (then) then();
    };
}

} // namespace VEXA::Utility
