/*
 * Owns the running tweens and steps them, once per frame in the animation phase or by
 * AdvanceManual. Callbacks may add or kill tweens at any point, so loops go by index up to a count
 * taken beforehand, and entries are removed only in Run, after its update.
 */
#include "engine/animation/Tweens.h"

#include "engine/animation/Timing.h"
#include "engine/base/Time.h"
#include "engine/base/types/Type.h"

#include <algorithm>

namespace Engine {

ENGINE_REGISTER(Tweens);

void Tweens::Describe(Type<Tweens>& type) {
    type.Static("AdvanceManual(delta, unscaledDelta)", &Tweens::AdvanceManual)
        .Static("KillAll()", &Tweens::KillAll)
        .StaticProperty("count", &Tweens::Count);
}

bool Tweens::SetUp(int capacity) {
    Get().m_tweens.reserve(static_cast<std::size_t>(capacity));
    // True for the first call only.
    return !std::exchange(Get().m_isSetUp, true);
}

void Tweens::AdvanceManual(float delta, float unscaledDelta) {
    Get().Update(TweenUpdate::Manual, SaneTime(delta), SaneTime(unscaledDelta));
}

template <class Test>
void Tweens::KillWhere(bool complete, Test test) {
    const auto& tweens = Get().m_tweens;
    // Completing may run callbacks that add tweens; those lie beyond `count` and are spared.
    for (std::size_t i = 0, count = tweens.size(); i < count; ++i)
        if (Tween& tween = *tweens[i]; test(tween)) tween.Kill(complete);
}

void Tweens::Kill(Object& target, bool complete) {
    // A nested tween is left to its sequence.
    KillWhere(complete, [&](const Tween& tween) { return tween.m_target == &target && !tween.IsNested(); });
}

void Tweens::KillAll() {
    KillWhere(false, [](const Tween&) { return true; });
}

void Tweens::KillScripted() {
    KillWhere(false, [](const Tween& tween) { return !tween.IsNested() && tween.HoldsScriptFunction(); });
}

int Tweens::Count() {
    return static_cast<int>(std::ranges::count_if(Get().m_tweens, &Tween::IsControllable));
}

void Tweens::Add(std::shared_ptr<Tween> tween) {
    m_tweens.push_back(std::move(tween));
}

void Tweens::Update(TweenUpdate update, float delta, float unscaledDelta) {
    // Throwing here leaves the flag set, as the outer update is still running.
    if (std::exchange(m_isUpdating, true)) throw Error("tweens cannot be advanced from one of their callbacks");
    ++m_updateCount;
    for (std::size_t i = 0, count = m_tweens.size(); i < count; ++i) {
        Tween& tween = *m_tweens[i];
        // Reached when the target is gone; Kill then releases what the tween holds. This goes for
        // paused tweens and for either kind of update.
        if (!tween.IsAlive()) tween.Kill();
        else if (tween.m_isPlaying && tween.m_update == update && tween.m_skippedUpdate != m_updateCount)
            tween.Step(tween.m_isUnscaled ? unscaledDelta : delta);
    }
    m_isUpdating = false;
}

void Tweens::Run(FramePhase phase) {
    if (phase != FramePhase::Animation) return;
    Update(TweenUpdate::Automatic, Time::DeltaTime(), Time::UnscaledDeltaTime());
    // Tests the plain flag, not IsAlive: a tween whose target has just vanished stays until the
    // next update has killed it properly. Nested tweens are held by their sequence.
    std::erase_if(m_tweens, [](const auto& tween) { return !tween->m_isAlive || tween->m_isNested; });
}

} // namespace Engine
