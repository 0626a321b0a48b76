#pragma once

#include "engine/animation/Curve.h"
#include "engine/animation/Ease.h"
#include "engine/base/types/Callable.h"

namespace Engine {

/// How a further loop runs: from the start again, or back the way it came.
enum class LoopMode { Restart, Yoyo };

/// What moves a tween: the frame loop with the engine's time, or `Tweens::AdvanceManual`.
enum class TweenUpdate { Automatic, Manual };

/// A change of a value over time, or a `TweenSequence` of such changes.
///
///     Tween::Property(panel, "localPosition.y", 120, 0.4f)->SetEase(Ease::OutBack).OnComplete(done);
///     panel:TweenScale(1, 0.4):From(0):SetEase("OutBack"):OnComplete(done)
///
/// A new tween plays from the next update on, and nobody needs to hold it: it lives until it is killed, which by
/// default it is on completion. A killed tween ignores every call and holds no callback.
///
/// A step writes the value, runs the update callback and then, at the end of the last loop, the completion
/// callback. Each of them may do anything to any tween. What a callback throws is logged; a getter or setter that
/// throws also kills the tween.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    /// The fraction of the way from start to end, at `time` within a loop of `duration`. It may overshoot.
    using EaseFunction = Callable<float(float time, float duration)>;

    /// From what `getter` gives when the tween first moves to `end`. `T` is a float, a vector or a colour.
    template <class T>
    static std::shared_ptr<Tween> To(Callable<T()> getter, Callable<void(T)> setter, T end, float duration);

    /// The same for a described field or property of `target` (see `PropertyPath`), which becomes the tween's target.
    /// Here and in `From`, a number stands for a vector of equal components.
    static std::shared_ptr<Tween> Property(Object& target, std::string_view path, const Value& end, float duration);

    Tween(const Tween&) = delete;
    virtual ~Tween() = default;

    /// The default is `OutQuad`. A sequence has no ease of its own. `curve` counts only for `Ease::Curve`.
    Tween& SetEase(Ease ease, const std::optional<Curve>& curve = {});

    /// The curve is read from 0 to 1.
    Tween& SetEase(const Curve& curve);
    Tween& SetEase(EaseFunction function);

    /// 0 and 1 play once; every negative count is endless.
    Tween& SetLoops(int loops, LoopMode mode = LoopMode::Restart);

    /// A wait before the first loop.
    Tween& SetDelay(float seconds);

    /// The end value counts from the start value.
    Tween& SetRelative(bool relative = true);

    /// Starts from this value, and writes it now, instead of reading one.
    Tween& From(const Value& start);

    Tween& SetUpdate(TweenUpdate update);

    /// Moves by the unscaled one of the two deltas.
    Tween& SetUnscaled(bool unscaled = true);
    Tween& SetTimeScale(float scale);
    Tween& SetAutoKill(bool autoKill);

    /// The tween is killed, unheard, once `target` has been destroyed. `Tweens::Kill` finds it by its target.
    Tween& SetTarget(const Object* target);

    /// Each replaces the callback given before.
    Tween& OnUpdate(Action callback);
    Tween& OnComplete(Action callback);

    /// Goes on from where it is; a completed tween stays so.
    Tween& Play();
    Tween& Pause();
    Tween& TogglePause() { return m_isPlaying ? Pause() : Play(); }

    /// Back to the start value and to before the delay, paused.
    Tween& Rewind();
    Tween& Restart();

    /// Steps at once to `time` after the delay, counted over all loops. At time 0 it never completes: a tween
    /// of no duration does so at the next update.
    Tween& Goto(float time, bool andPlay = false);

    /// Steps to the end. Does nothing to a tween that is endless or complete.
    Tween& Complete();
    void Kill(bool complete = false);

    bool IsAlive() const { return m_isAlive && (!m_target.Id() || m_target); }
    bool IsPlaying() const { return m_isPlaying && IsAlive(); }
    bool IsComplete() const { return m_isComplete; }
    bool IsEndless() const { return m_loops < 0; }

    /// Part of a sequence, which alone plays, pauses and moves it.
    bool IsNested() const { return m_isNested; }

    /// Of one loop.
    float Duration() const { return m_duration; }

    /// Of all loops; of one, for an endless tween.
    float TotalDuration() const { return IsEndless() ? m_duration : m_duration * static_cast<float>(m_loops); }

    static void Describe(Type<Tween>& type);

protected:
    explicit Tween(float duration);

    /// Applies the state at `time` within a loop.
    virtual void Show(float time) = 0;

    /// Puts back what there was before the tween first moved.
    virtual void Undo() = 0;

    /// The tween leaves a loop at `edge`, its start or its end.
    virtual void LeaveLoop(float /*edge*/) {}

    /// The next `Show` begins a loop anew.
    virtual void BeginLoop() {}

    virtual void StartFrom(const Value& start) = 0;

    /// Lets go of everything that the tween holds.
    virtual void Release() = 0;

    virtual bool HoldsScriptFunction() const;
    static bool IsScripted(const Function& function) { return function && !function.GetBody()->Signature(); }

    float FractionAt(float time) const;
    bool IsRelative() const { return m_isRelative; }

private:
    friend class Tweens;
    friend class TweenSequence;

    struct Position {
        int loop = 0;
        float time = 0;
    };

    bool IsControllable() const { return IsAlive() && !m_isNested; }
    bool RunsBackwards(int loop) const { return m_loopMode == LoopMode::Yoyo && loop % 2 == 1; }
    bool EndsBy(float elapsed) const;
    Position PositionAt(float elapsed, bool atEnd) const;

    void Step(float delta);
    void MoveTo(float elapsed, bool mayComplete);
    void ShowPosition(Position position);
    void Reset();
    void SitOutThisUpdate();

    template <class Work>
    void KillOnFailure(Work work);

    Handle<Object> m_target;
    float m_duration;
    float m_elapsed = 0;
    float m_delay = 0;
    float m_waited = 0;
    float m_timeScale = 1;
    int m_loops = 1;
    int m_loop = 0;

    /// Counts moves and the kill, by which a step notices that one of its callbacks has taken over.
    std::uint32_t m_moves = 0;
    std::uint32_t m_skippedUpdate = 0;

    Ease m_ease = Ease::OutQuad;
    LoopMode m_loopMode = LoopMode::Restart;
    TweenUpdate m_update = TweenUpdate::Automatic;
    bool m_isAlive = true;
    bool m_isPlaying = true;
    bool m_isComplete = false;
    bool m_isNested = false;
    bool m_isRelative = false;
    bool m_isUnscaled = false;
    bool m_autoKill = true;

    EaseFunction m_easeFunction;
    Action m_onUpdate;
    Action m_onComplete;
};

} // namespace Engine
