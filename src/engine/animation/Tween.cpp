/*
 * Runs the clock of a single tween: it turns elapsed time into a loop and a time within it, and
 * leaves the writing of values to the virtual Show and Undo. Step handles delay and time scale and
 * hands over to MoveTo, which Goto, Complete and a parent sequence call directly. MoveTo updates
 * the state, shows the position and then runs the callbacks. Since a setter or callback may move
 * or kill the same tween, m_moves is raised by each move, reset and kill, and a step that finds it
 * changed gives up the rest of its work.
 */
#include "engine/animation/Tween.h"

#include "engine/animation/Timing.h"
#include "engine/animation/Tweens.h"
#include "engine/base/Log.h"
#include "engine/base/types/Type.h"

#include <cmath>

namespace Engine {

ENGINE_REGISTER_ENUM(LoopMode, Restart, Yoyo);
ENGINE_REGISTER_ENUM(TweenUpdate, Automatic, Manual);
ENGINE_REGISTER(Tween);

void Tween::Describe(Type<Tween>& type) {
    type.Static("Float(getter, setter, to, duration)", &Tween::To<float>)
        .Static("Vector2(getter, setter, to, duration)", &Tween::To<Vector2>)
        .Static("Vector3(getter, setter, to, duration)", &Tween::To<Vector3>)
        .Static("Vector4(getter, setter, to, duration)", &Tween::To<Vector4>)
        .Static("Color(getter, setter, to, duration)", &Tween::To<Color>)
        .Method("SetEase(ease, curve)",
                [](Tween& self, Ease ease, const std::optional<Curve>& curve) { return &self.SetEase(ease, curve); })
        .Method("SetEase(curve)", [](Tween& self, const Curve& curve) { return &self.SetEase(curve); })
        .Method("SetEase(function)", [](Tween& self, const EaseFunction& function) { return &self.SetEase(function); })
        .Method("SetLoops(loops, mode = Restart)", &Tween::SetLoops)
        .Method("SetDelay(seconds)", &Tween::SetDelay)
        .Method("SetRelative(relative = true)", &Tween::SetRelative)
        .Method("From(start)", &Tween::From)
        .Method("SetUpdate(update)", &Tween::SetUpdate)
        .Method("SetUnscaled(unscaled = true)", &Tween::SetUnscaled)
        .Method("SetTimeScale(scale)", &Tween::SetTimeScale)
        .Method("SetAutoKill(autoKill)", &Tween::SetAutoKill)
        .Method("SetTarget(target)", &Tween::SetTarget)
        .Method("OnUpdate(callback)", &Tween::OnUpdate)
        .Method("OnComplete(callback)", &Tween::OnComplete)
        .Method("Play()", &Tween::Play)
        .Method("Pause()", &Tween::Pause)
        .Method("TogglePause()", &Tween::TogglePause)
        .Method("Rewind()", &Tween::Rewind)
        .Method("Restart()", &Tween::Restart)
        .Method("Goto(time, andPlay = false)", &Tween::Goto)
        .Method("Complete()", &Tween::Complete)
        .Method("Kill(complete = false)", &Tween::Kill)
        .Property("isAlive", &Tween::IsAlive)
        .Property("isPlaying", &Tween::IsPlaying)
        .Property("isComplete", &Tween::IsComplete)
        .Property("duration", &Tween::Duration)
        .Property("totalDuration", &Tween::TotalDuration);
}

Tween::Tween(float duration) : m_duration(SaneTime(duration)) {}

// For work that runs getters and setters. A missing object ends the tween silently, while other
// standard exceptions are logged first.
template <class Work>
void Tween::KillOnFailure(Work work) {
    try {
        work();
    } catch (const MissingObjectError&) {
        Kill();
    } catch (const std::exception& failure) {
        Log::Unhandled(failure.what());
        Kill();
    }
}

Tween& Tween::SetEase(Ease ease, const std::optional<Curve>& curve) {
    // A given curve becomes an ease function. Without one, `Ease::Curve` is stored and Eased
    // treats it as linear.
    if (ease == Ease::Curve && curve) return SetEase(*curve);
    m_ease = ease;
    // FractionAt prefers the function, so an old one must go for `m_ease` to count.
    return SetEase(EaseFunction());
}

Tween& Tween::SetEase(const Curve& curve) {
    // The curve is captured by copy and gets a fraction: time 0.5 of duration 2 reads it at 0.25.
    // A loop of no duration reads its end.
    return SetEase([curve](float time, float duration) { return curve.Evaluate(duration > 0 ? time / duration : 1); });
}

Tween& Tween::SetEase(EaseFunction function) {
    // A killed tween has already dropped its functions and must not pick up new ones.
    if (m_isAlive) m_easeFunction = std::move(function);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopMode mode) {
    m_loops = loops == 0 ? 1 : loops;
    m_loopMode = mode;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    m_delay = SaneTime(seconds);
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    m_isRelative = relative;
    return *this;
}

Tween& Tween::From(const Value& start) {
    if (!IsAlive()) return *this;
    // Outside KillOnFailure, so a start value that is refused throws to the caller and leaves the
    // tween alive. Undo then writes the new start.
    StartFrom(start);
    KillOnFailure([this] { Undo(); });
    return *this;
}

Tween& Tween::SetUpdate(TweenUpdate update) {
    m_update = update;
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    m_isUnscaled = unscaled;
    return *this;
}

Tween& Tween::SetTimeScale(float scale) {
    m_timeScale = SaneTime(scale);
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    m_autoKill = autoKill;
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    // IsAlive also fails once a target is destroyed, so such a tween cannot be rescued with a new
    // one.
    if (IsAlive()) m_target = target;
    return *this;
}

Tween& Tween::OnUpdate(Action callback) {
    if (m_isAlive) m_onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(Action callback) {
    if (m_isAlive) m_onComplete = std::move(callback);
    return *this;
}

Tween& Tween::Play() {
    if (IsControllable() && !m_isComplete) m_isPlaying = true;
    return *this;
}

Tween& Tween::Pause() {
    m_isPlaying = false;
    return *this;
}

Tween& Tween::Rewind() {
    if (!IsControllable()) return *this;
    m_isPlaying = false;
    Reset();
    return *this;
}

Tween& Tween::Restart() {
    if (!IsControllable()) return *this;
    // Set before Reset, whose setter may run foreign code: a Pause or Kill from there then has the
    // last word.
    m_isPlaying = true;
    SitOutThisUpdate();
    Reset();
    return *this;
}

Tween& Tween::Goto(float time, bool andPlay) {
    if (!IsControllable()) return *this;
    time = SaneTime(time);
    m_isPlaying = andPlay;
    // Counts the delay as served, so that the next Step moves on at once.
    m_waited = m_delay;
    SitOutThisUpdate();
    // Moving to loop 0 from loop 0 would not begin the loop anew, so it is done here.
    if (time == 0) {
        m_loop = 0;
        BeginLoop();
    }
    MoveTo(time, time > 0);
    return *this;
}

Tween& Tween::Complete() {
    if (IsControllable() && !IsEndless() && !m_isComplete) MoveTo(TotalDuration(), true);
    return *this;
}

void Tween::Kill(bool complete) {
    // Completing comes first, while the callbacks still exist. It may kill the tween by auto-kill,
    // and the exchange below then ends this call.
    if (complete) Complete();
    if (!std::exchange(m_isAlive, false)) return;
    // Tells a MoveTo further up the stack to stop.
    ++m_moves;
    m_easeFunction = nullptr;
    m_onUpdate = m_onComplete = nullptr;
    Release();
}

bool Tween::HoldsScriptFunction() const {
    return IsScripted(m_easeFunction) || IsScripted(m_onUpdate) || IsScripted(m_onComplete);
}

float Tween::FractionAt(float time) const {
    if (m_easeFunction) return m_easeFunction(time, m_duration);
    return Eased(m_ease, m_duration > 0 ? time / m_duration : 1);
}

bool Tween::EndsBy(float elapsed) const {
    // The tolerance lets 0.99995 of a total of 1 count as the end.
    return !IsEndless() && elapsed >= TotalDuration() - EndTolerance;
}

Tween::Position Tween::PositionAt(float elapsed, bool atEnd) const {
    // The end belongs to the last loop, not to the start of another: three loops of 2 seconds end
    // at loop 2, time 2.
    if (atEnd) return {m_loops - 1, m_duration};
    if (elapsed < m_duration) return {0, elapsed};
    // Without a duration there is nothing to divide by.
    if (m_duration == 0) return {};
    const float time = std::fmod(elapsed, m_duration);
    // With duration 2, elapsed 5 gives loop 2 at time 1. Rounding absorbs the error of the
    // division.
    return {ToInt(std::round((elapsed - time) / m_duration)), time};
}

void Tween::Step(float delta) {
    delta *= m_timeScale;
    if (m_waited < m_delay) {
        m_waited += delta;
        if (m_waited < m_delay) return;
        // What is left after the delay moves the tween: delay 0.5, waited 0.4 and a delta of 0.3
        // leave 0.2.
        delta = m_waited - m_delay;
    }
    MoveTo(m_elapsed + delta, true);
}

void Tween::MoveTo(float elapsed, bool mayComplete) {
    if (!IsAlive()) return Kill();
    const std::uint32_t move = ++m_moves;
    const bool atEnd = mayComplete && EndsBy(elapsed);
    // A tween that is complete already does not run its completion callback again.
    const bool completes = atEnd && !m_isComplete;
    // State is settled before any foreign code runs, so callbacks see it, and a Restart from one
    // of them is not overwritten.
    m_elapsed = atEnd ? TotalDuration() : elapsed;
    m_isComplete = atEnd;
    if (atEnd) m_isPlaying = false;

    const auto isUndisturbed = [&] { return m_moves == move && IsAlive(); };
    KillOnFailure([&] { ShowPosition(PositionAt(elapsed, atEnd)); });
    if (isUndisturbed() && m_onUpdate) Contained(m_onUpdate);
    if (!completes) return;
    if (isUndisturbed() && m_onComplete) Contained(m_onComplete);
    // A nested tween stays alive, because its sequence may loop or go back to it.
    if (isUndisturbed() && m_autoKill && !m_isNested) Kill();
}

void Tween::ShowPosition(Position position) {
    const std::uint32_t move = m_moves;
    const int previous = std::exchange(m_loop, position.loop);
    // Duration 2 at elapsed 5 goes on as loop 0, elapsed 1. A nested tween is left out, since its
    // sequence passes the full elapsed time at each move.
    if (IsEndless() && !m_isNested && position.loop >= 2) {
        // Only whether the loop is odd matters, and a growing sum would lose its precision.
        m_loop %= 2;
        m_elapsed = static_cast<float>(m_loop) * m_duration + position.time;
    }
    // Shows the edge of the loop being left, which a long step would otherwise jump over. A
    // backward loop ends at 0.
    if (position.loop > previous) LeaveLoop(RunsBackwards(previous) ? 0 : m_duration);
    // A yoyo turns round where it is, so nothing is put back between its loops.
    if (m_moves == move && position.loop != previous && m_loopMode != LoopMode::Yoyo) BeginLoop();
    if (m_moves == move) Show(RunsBackwards(position.loop) ? m_duration - position.time : position.time);
}

void Tween::Reset() {
    if (!IsAlive()) return;
    // Stops a step that is under way from going on after the reset.
    ++m_moves;
    m_elapsed = m_waited = 0;
    m_loop = 0;
    m_isComplete = false;
    KillOnFailure([this] { Undo(); });
}

void Tween::SitOutThisUpdate() {
    // During an update this is the current number, so the update skips the tween if it has yet to
    // come to it. Between updates it is an old number and has no effect.
    m_skippedUpdate = Tweens::Get().m_updateCount;
}

} // namespace Engine
