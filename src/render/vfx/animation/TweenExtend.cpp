/*
 * Couples one engine tween with the context that its values go through. The constructor configures
 * the tween, leaves it paused and hooks its update and completion. From then on each step reaches
 * the delegate and then the context, and completion finishes the context.
 */
#include "render/vfx/animation/TweenExtend.h"

#include "engine/animation/Tweens.h"
#include "engine/base/Error.h"

namespace VEXA::VFX {

using namespace Engine;

namespace {

float ConstEaseFunction(float, float) {
    return 1;
}

} // namespace

void TweenExtend::Options::ApplyTo(Tween& tween) const {
    // The ease captures a copy of the options, as the tween may outlive the ones passed in.
    if (easeType == IPPEaseType::Curve)
        tween.SetEase([*this](float time, float duration) { return CurveEaseFunction(time, duration); });
    else tween.SetEase(&ConstEaseFunction);
    if (Tweens::HasDriver()) tween.SetUpdate(TweenUpdate::Manual).SetUnscaled(ignoreTimeScale);
    tween.SetAutoKill(false).SetLoops(loops, loopType == IPPLoopType::Yoyo ? LoopMode::Yoyo : LoopMode::Restart);
}

float TweenExtend::Options::CurveEaseFunction(float time, float duration) const {
    // An absolute curve is read at the raw time, even for a duration of 0. Any other goes by the
    // fraction: time 0.5 of a duration of 2 reads the curve at 0.25.
    if (curve && absoluteCurve) return curve->Evaluate(time);
    if (duration == 0) return 0;
    return curve ? curve->Evaluate(time / duration) : time / duration;
}

TweenExtend::TweenExtend(std::shared_ptr<Tween> tween, std::shared_ptr<IPPContextBase> context, const Options& options,
                         std::string tag)
    : debugTag(std::move(tag)), m_tween(std::move(tween)), m_context(std::move(context)),
      m_autoRestore(options.autoRestore) {
    if (!m_tween || !m_context) throw Error("a tween wrapper needs a tween and a context");
    ApplyOptions(options);
}

void TweenExtend::Restart() {
    // The context comes first, since going to time 0 applies a value at once.
    m_context->Prepare();
    m_tween->Goto(0, true);
}

void TweenExtend::Stop() {
    // Completion may run a callback that drops the last owner of this wrapper.
    const auto keepAlive = shared_from_this();
    // Asked before `Complete`, for a dead or endless tween reports no completion, and its context
    // must then be restored here.
    const bool canComplete = m_tween->IsAlive() && !m_tween->IsEndless();
    m_tween->Pause().Complete();
    if (!canComplete) m_context->Restore();
}

void TweenExtend::Kill() {
    const auto keepAlive = shared_from_this();
    Stop();
    m_tween->Kill();
}

void TweenExtend::Retarget(Object* target) {
    m_context->Retarget(target);
    // The tween is reused, so a time scale set for the last target would otherwise carry over.
    SetTimeScale(1);
}

void TweenExtend::ApplyOptions(const Options& options) {
    options.ApplyTo(*m_tween);
    m_tween->Pause().OnUpdate([this] { TweenOnUpdate(); }).OnComplete([this] { TweenOnComplete(); });
}

void TweenExtend::TweenOnUpdate() {
    // The local copy keeps the context alive should the delegate drop the wrapper.
    const auto context = m_context;
    if (OnInternalUpdateDelegate) OnInternalUpdateDelegate(context.get());
    context->ExternalUpdate();
}

void TweenExtend::TweenOnComplete() {
    const auto context = m_context;
    context->Finish(m_autoRestore);
}

} // namespace VEXA::VFX
