#pragma once

#include "engine/base/types/Type.h"
#include "render/vfx/animation/TInterpolater.h"

namespace VEXA::VFX {

/// Plays one array of records on each of several targets, and reports once, when all have completed.
/// A play neither stops nor replaces an earlier one, so use a new interpolater for each.
class MultiInterpolater {
public:
    MultiInterpolater(const MultiInterpolater&) = delete;

    void Pause(bool pause);
    void Kill();
    void Goto(float time, bool play);

protected:
    using Interpolaters = std::array<std::shared_ptr<InterpolaterBase>, 3>;

    MultiInterpolater() = default;
    ~MultiInterpolater() = default;

    void SetTimeScale(float timeScale);

    /// Starts the array on the target and counts it. None, and not counted, when it has no record that plays.
    template <class T, class Record>
    std::shared_ptr<InterpolaterBase> CreateInterpolater(T* target, const IPPArray<Record>& ipps,
                                                         const Engine::Action& callback) {
        if (std::ranges::none_of(ipps, [](const auto& record) { return record && record->IsPlayable(); })) return {};
        const auto interpolater = std::make_shared<TInterpolater<T>>();
        interpolater->Play(target, ipps, Count(callback));
        return m_made.emplace_back(interpolater);
    }

    /// Makes these the ones that the controls reach. With nothing to wait for, `callback` runs at once.
    void Adopt(Interpolaters interpolaters, const Engine::Action& callback);

private:
    /// Adds one to the count, and gives what takes it off again.
    Engine::Action Count(const Engine::Action& callback);

    template <class Work>
    void ForEach(Work work);

    Interpolaters m_current;
    std::vector<std::shared_ptr<InterpolaterBase>> m_made;
    std::shared_ptr<int> m_interpolaterCount = std::make_shared<int>(0);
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
    using MultiInterpolater::SetTimeScale;

    template <class IPP1, class IPP2>
    void Play(T1* target1, T2* target2, const DualInterpolaterParam<IPP1, IPP2>& param,
              const Engine::Action& callback = {}) {
        Adopt({CreateInterpolater(target1, param.ipps1, callback), CreateInterpolater(target2, param.ipps2, callback)},
              callback);
    }
};

template <class T1, class T2, class T3>
class TriInterpolater final : public MultiInterpolater {
public:
    template <class IPP1, class IPP2, class IPP3>
    void Play(T1* target1, T2* target2, T3* target3, const TriInterpolaterParam<IPP1, IPP2, IPP3>& param,
              const Engine::Action& callback = {}) {
        Adopt({CreateInterpolater(target1, param.ipps1, callback), CreateInterpolater(target2, param.ipps2, callback),
               CreateInterpolater(target3, param.ipps3, callback)},
              callback);
    }
};

} // namespace VEXA::VFX
