/*
 * Runs the tweens of an array of records as one play. The first restart makes the wrappers or
 * points them at a new target, then all start together, and the last completion runs the callback.
 * As callbacks may call back into the list, `m_plays` serves as a version number: work begun under
 * an older number gives way to the later call.
 */
#include "render/vfx/animation/TweenExtendList.h"

#include "render/vfx/animation/TweenExtend.h"

namespace VEXA::VFX {

template <class Work>
void TweenExtendList::ForEachOfThisPlay(Work work) {
    const auto keepAlive = shared_from_this();
    const std::uint32_t play = m_plays;
    // If the second of three wrappers runs a callback that restarts the list, the number moves on
    // and the third is left to the new play.
    for (std::size_t i = 0; m_plays == play && i < m_tweenExtendList.size(); ++i) work(*m_tweenExtendList[i]);
}

void TweenExtendList::Succeed(TweenExtendList* previous, Engine::Action onComplete) {
    const auto keepAlive = shared_from_this();
    const std::uint32_t play = m_plays;
    // `Stop` leaves `m_plays` alone, so a changed number afterwards can only come from a callback
    // that restarted or killed this list.
    if (previous == this) Stop();
    else if (previous) previous->Kill();
    if (m_plays == play) Restart(std::move(onComplete));
}

void TweenExtendList::Stop() {
    ForEachOfThisPlay([](TweenExtend& wrapper) { wrapper.Stop(); });
}

void TweenExtendList::Kill() {
    const auto keepAlive = shared_from_this();
    ++m_plays;
    // A stocked list only stops its wrappers, since killed tweens would fail `IsIntact` and could
    // not be taken again.
    for (const auto& wrapper : m_tweenExtendList) m_isStocked ? wrapper->Stop() : wrapper->Kill();
    m_onComplete = nullptr;
}

void TweenExtendList::Abandon() {
    // Cleared ahead of the kill, because the wrappers that complete in there would otherwise run
    // it.
    m_onComplete = nullptr;
    Kill();
}

void TweenExtendList::Pause(bool pause) {
    ForEachOfThisPlay([pause](TweenExtend& wrapper) { pause ? wrapper.Pause() : wrapper.Resume(); });
}

void TweenExtendList::Goto(float time, bool andPlay) {
    ForEachOfThisPlay([=](TweenExtend& wrapper) { wrapper.Goto(time, andPlay); });
}

void TweenExtendList::SetTimeScale(float timeScale) {
    ForEachOfThisPlay([timeScale](TweenExtend& wrapper) { wrapper.SetTimeScale(timeScale); });
}

bool TweenExtendList::IsIntact() const {
    return std::ranges::all_of(m_tweenExtendList, &TweenExtend::IsAlive);
}

void TweenExtendList::ReadTarget() {
    // A list from the stock has its wrappers already and only retargets them; a new one has none
    // and goes on to make them.
    for (const auto& wrapper : m_tweenExtendList) wrapper->Retarget(m_target.Get());
    if (!m_tweenExtendList.empty()) return;
    for (const auto& record : m_ipps)
        if (record && record->IsPlayable())
            m_tweenExtendList.push_back(m_factory(*record, m_target.Get(), [list = weak_from_this()] {
                // The list owns the wrappers, so a strong capture could keep both alive for good.
                if (const auto self = list.lock()) self->OnComplete();
            }));
    m_print = PrintOf(m_ipps);
}

void TweenExtendList::Restart(Engine::Action onComplete) {
    ++m_plays;
    // Every original value is read before the first tween writes.
    if (!std::exchange(m_isTargetRead, true)) ReadTarget();
    m_onComplete = std::move(onComplete);
    // Set before the loop, so that a tween which completes during its restart counts down from the
    // full number.
    m_activeCount = static_cast<int>(m_tweenExtendList.size());
    ForEachOfThisPlay([](TweenExtend& wrapper) { wrapper.Restart(); });
}

void TweenExtendList::OnComplete() {
    // The action is moved out before it runs, so one that it sets by starting a new play survives.
    if (--m_activeCount == 0 && m_onComplete) std::exchange(m_onComplete, nullptr)();
}

} // namespace VEXA::VFX
