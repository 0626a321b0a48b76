#pragma once

#include "render/vfx/animation/TweenStock.h"

namespace VEXA::VFX {

/// The controls of an interpolater, whatever its target. Each does nothing before the first play and after `Kill`.
/// A completion callback may do anything to the interpolater, and may destroy it.
class InterpolaterBase {
public:
    InterpolaterBase(InterpolaterBase&&) = default;

    /// Completes the running records, which restores those that ask for it and may run the completion callback.
    /// Endless records are restored and never complete.
    void Stop();

    /// Stops, and lets go of the tweens: the next play reads the target's original values anew.
    void Kill();
    void Pause(bool pause);
    void Goto(float time, bool andPlay);

    /// From a play until `Kill`.
    bool HasTweens() const { return m_tweenList != nullptr; }

    /// Lasts for as long as the tweens do.
    void SetTimeScale(float timeScale);

protected:
    InterpolaterBase() = default;

    /// Kills, without running the completion callback.
    ~InterpolaterBase();

    std::shared_ptr<TweenExtendList> m_tweenList;
};

/// Plays an array of records on one target.
template <class TargetType>
class TInterpolater final : public InterpolaterBase {
public:
    /// Ends the play before, and starts the enabled records together. `onComplete` runs once all have completed; so
    /// never when one is endless, or none is enabled.
    ///
    /// An equal array on the same target restarts the tweens of the play before, with the original values that were
    /// read for those, and allocates nothing. Nor does any other play that finds its tweens in `stock`.
    template <std::derived_from<IPPCore<TargetType>> Record>
    void Play(TargetType* target, const IPPArray<Record>& ipps, Engine::Action onComplete = {},
              std::string_view debugTag = {}, TweenStock* stock = nullptr) {
        const auto previous = m_tweenList;
        if (!previous || !previous->CanReplay(target, ipps)) m_tweenList = ListFor(target, ipps, debugTag, stock);
        m_tweenList->Succeed(previous.get(), std::move(onComplete));
    }

private:
    template <class Record>
    static std::shared_ptr<TweenExtendList> ListFor(TargetType* target, const IPPArray<Record>& ipps,
                                                    std::string_view debugTag, TweenStock* stock) {
        if (auto idle = stock ? stock->Take(target, ipps) : nullptr) return idle;
        auto list =
            std::make_shared<TweenExtendList>(target, IPPArray<IPP>(ipps.begin(), ipps.end()), &Create, debugTag);
        if (stock) stock->Add(list);
        return list;
    }

    static std::shared_ptr<TweenExtend> Create(IPP& record, Engine::Object* target, Engine::Action onComplete) {
        return static_cast<IPPCore<TargetType>&>(record).CreateTweenExtend(static_cast<TargetType*>(target),
                                                                           std::move(onComplete));
    }
};

} // namespace VEXA::VFX
