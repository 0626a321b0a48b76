#pragma once

#include "engine/base/types/Type.h"
#include "render/vfx/animation/TInterpolater.h"

namespace VEXA::VFX {

/// Plays one array of records on each of several targets, and reports once, when all have completed.
/// A play neither stops nor replaces an earlier one, so kill that first; the next then reuses what it had made.
class MultiInterpolater {
public:
    MultiInterpolater(const MultiInterpolater&) = delete;

    void Pause(bool pause);
    void Kill();
    void Goto(float time, bool play);

protected:
    MultiInterpolater();
    ~MultiInterpolater() = default;

    void SetTimeScale(float timeScale);

    /// Sets the interpolaters of an earlier play aside, out of the controls' reach.
    void BeginPlay(const Engine::Action& callback);

    /// Starts the array on the target and counts it, unless it has no record that plays.
    template <class T, class Record>
    void CreateInterpolater(std::size_t slot, T* target, const IPPArray<Record>& ipps, TweenStock* stock = nullptr) {
        if (std::ranges::none_of(ipps, [](const auto& record) { return record && record->IsPlayable(); })) return;
        auto& interpolater = m_state->current[slot];
        if (!interpolater) interpolater = std::make_shared<TInterpolater<T>>();
        ++m_state->interpolaterCount;
        static_cast<TInterpolater<T>&>(*interpolater).Play(target, ipps, m_countDown, {}, stock);
    }

    /// With nothing to wait for, the callback runs at once.
    void EndPlay() { m_state->ReportIfDone(); }

private:
    /// Apart from the object, which the callback may destroy.
    struct State {
        void ReportIfDone();

        std::array<std::shared_ptr<InterpolaterBase>, 3> current;
        std::vector<std::shared_ptr<InterpolaterBase>> earlier;
        int interpolaterCount = 0;
        std::uint32_t plays = 0;
        Engine::Action callback;
    };

    /// False when the callback has begun another play meanwhile.
    template <class Work>
    bool ForEach(Work work);

    std::shared_ptr<State> m_state = std::make_shared<State>();
    Engine::Action m_countDown;
};

/// Derive from it, and register the derived class, to make it a field.
template <class IPP1, class IPP2>
struct DualInterpolaterParam {
    bool IsValid() const { return !ipps1.empty() || !ipps2.empty(); }

    template <class Param>
    static void Describe(Engine::Type<Param>& type) {
        type.Field("ipps1", &Param::ipps1).Field("ipps2", &Param::ipps2).Property("IsValid", &Param::IsValid);
    }

    IPPArray<IPP1> ipps1;
    IPPArray<IPP2> ipps2;
};

template <class IPP1, class IPP2, class IPP3>
struct TriInterpolaterParam : DualInterpolaterParam<IPP1, IPP2> {
    bool IsValid() const { return DualInterpolaterParam<IPP1, IPP2>::IsValid() || !ipps3.empty(); }

    template <class Param>
    static void Describe(Engine::Type<Param>& type) {
        DualInterpolaterParam<IPP1, IPP2>::Describe(type);
        type.Field("ipps3", &Param::ipps3);
    }

    IPPArray<IPP3> ipps3;
};

template <class T1, class T2>
class DualInterpolater final : public MultiInterpolater {
public:
    /// One for each of the two arrays.
    using Stocks = std::array<TweenStock, 2>;

    using MultiInterpolater::SetTimeScale;

    template <class IPP1, class IPP2>
    void Play(T1* target1, T2* target2, const DualInterpolaterParam<IPP1, IPP2>& param,
              const Engine::Action& callback = {}, Stocks* stocks = nullptr) {
        BeginPlay(callback);
        CreateInterpolater(0, target1, param.ipps1, stocks ? &stocks->front() : nullptr);
        CreateInterpolater(1, target2, param.ipps2, stocks ? &stocks->back() : nullptr);
        EndPlay();
    }
};

template <class T1, class T2, class T3>
class TriInterpolater final : public MultiInterpolater {
public:
    template <class IPP1, class IPP2, class IPP3>
    void Play(T1* target1, T2* target2, T3* target3, const TriInterpolaterParam<IPP1, IPP2, IPP3>& param,
              const Engine::Action& callback = {}) {
        BeginPlay(callback);
        CreateInterpolater(0, target1, param.ipps1);
        CreateInterpolater(1, target2, param.ipps2);
        CreateInterpolater(2, target3, param.ipps3);
        EndPlay();
    }
};

} // namespace VEXA::VFX
