#pragma once

#include "render/vfx/animation/IPP.h"

namespace VEXA::VFX {

/// The tweens of one array of records on one target. A completion callback may replay or kill the list at any point.
class TweenExtendList final : public std::enable_shared_from_this<TweenExtendList> {
public:
    /// Calls `CreateTweenExtend` with the record and the target as the classes that they are.
    using Factory = std::shared_ptr<TweenExtend> (*)(IPP& record, Engine::Object* target, Engine::Action onComplete);

    TweenExtendList(Engine::Object* target, IPPArray<IPP> ipps, Factory factory, std::string_view tag)
        : debugTag(tag), m_target(target), m_ipps(std::move(ipps)), m_factory(factory) {}

    /// Whether a restart would do what a new list for these would.
    template <class Record>
    bool CanReplay(Engine::Object* target, const IPPArray<Record>& ipps) const {
        const auto equal = [](const auto& a, const auto& b) { return AreEqual(a.get(), b.get()); };
        return m_target == Engine::Handle<Engine::Object>(target) && std::ranges::equal(m_ipps, ipps, equal) &&
               IsIntact() && (!m_isStocked || m_print == PrintOf(m_ipps));
    }

    /// Ends `previous`, which may be this list, and plays from the start; unless the callback of the play that ends
    /// has started or killed this list meanwhile, as the later call counts.
    void Succeed(TweenExtendList* previous, Engine::Action onComplete);

    void Stop();
    void Kill();

    /// Kills without running the completion callback.
    void Abandon();

    void Pause(bool pause);
    void Goto(float time, bool andPlay);
    void SetTimeScale(float timeScale);

    std::string debugTag;

private:
    friend class TweenStock;

    template <class Record>
    static Fingerprint PrintOf(const IPPArray<Record>& ipps) {
        Fingerprint print;
        for (const auto& record : ipps)
            if (record) record->AddTo(print);
        return print;
    }

    bool IsIntact() const;
    void ReadTarget();
    void Restart(Engine::Action onComplete);
    void OnComplete();

    template <class Work>
    void ForEachOfThisPlay(Work work);

    Engine::Handle<Engine::Object> m_target;
    IPPArray<IPP> m_ipps;
    Factory m_factory;
    std::vector<std::shared_ptr<TweenExtend>> m_tweenExtendList;
    Engine::Action m_onComplete;
    int m_activeCount = 0;
    bool m_isTargetRead = false;

    /// A kill leaves the tweens for the next who takes the list from its stock.
    bool m_isStocked = false;

    /// Of the records when the tweens were made.
    Fingerprint m_print;

    /// Counts restarts and the kill.
    std::uint32_t m_plays = 0;
};

} // namespace VEXA::VFX
