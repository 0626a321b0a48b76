#pragma once

#include "engine/animation/Tween.h"
#include "render/vfx/animation/IPP.h"
#include "render/vfx/animation/IPPContextBase.h"

namespace VEXA::VFX {

/// The tween of one record on one target. It is kept after completion, so that a replay allocates nothing, and goes
/// unheard with the wrapper.
class TweenExtend final : public std::enable_shared_from_this<TweenExtend> {
public:
    using OnInternalUpdate = Engine::Callable<void(IPPContextBase*)>;

    /// What a record says about its tween.
    struct Options {
        /// Sets the ease, the loops and the update. While an effect manager drives the manual tweens, the tween is
        /// one of them and follows the game clock; otherwise it follows the engine's scaled time for good.
        void ApplyTo(Engine::Tween& tween) const;

        /// Without a curve, the fraction rises evenly.
        float CurveEaseFunction(float time, float duration) const;

        bool absoluteCurve = false;
        std::optional<Engine::Curve> curve;
        bool autoRestore = true;
        IPPEaseType easeType = IPPEaseType::Const;
        bool ignoreTimeScale = false;
        int loops = 0;
        IPPLoopType loopType = IPPLoopType::Restart;
    };

    /// Throws without a tween or a context.
    TweenExtend(std::shared_ptr<Engine::Tween> tween, std::shared_ptr<IPPContextBase> context, const Options& options,
                std::string tag);
    TweenExtend(const TweenExtend&) = delete;
    ~TweenExtend() { m_tween->Kill(); }

    /// Prepares the context and applies the value of time 0 at once.
    void Restart();
    void Pause() { m_tween->Pause(); }
    void Resume() { m_tween->Play(); }

    /// Completes a running play. An endless one is restored instead, whatever `autoRestore` says, and reports nothing.
    void Stop();
    void Kill();
    void Goto(float time, bool andPlay) { m_tween->Goto(time, andPlay); }
    void SetTimeScale(float timeScale) { m_tween->SetTimeScale(timeScale); }

    /// For a wrapper that has been stopped: it becomes what a new one for `target` would be.
    void Retarget(Engine::Object* target);

    bool IsAlive() const { return m_tween->IsAlive(); }

    std::string debugTag;

    /// Runs after every step, before the context's external update.
    OnInternalUpdate OnInternalUpdateDelegate;

private:
    void ApplyOptions(const Options& options);
    void TweenOnUpdate();
    void TweenOnComplete();

    std::shared_ptr<Engine::Tween> m_tween;
    std::shared_ptr<IPPContextBase> m_context;
    bool m_autoRestore;
};

} // namespace VEXA::VFX
