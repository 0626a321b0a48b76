#include "render/vfx/animation/MultiInterpolater.h"

namespace VEXA::VFX {

template <class Work>
void MultiInterpolater::ForEach(Work work) {
    // A copy, since the callback may destroy this object.
    for (const auto& interpolater : Interpolaters(m_current))
        if (interpolater) work(*interpolater);
}

void MultiInterpolater::Pause(bool pause) {
    ForEach([pause](InterpolaterBase& interpolater) { interpolater.Pause(pause); });
}

void MultiInterpolater::Kill() {
    ForEach([](InterpolaterBase& interpolater) { interpolater.Kill(); });
}

void MultiInterpolater::Goto(float time, bool play) {
    ForEach([=](InterpolaterBase& interpolater) { interpolater.Goto(time, play); });
}

void MultiInterpolater::SetTimeScale(float timeScale) {
    ForEach([timeScale](InterpolaterBase& interpolater) { interpolater.SetTimeScale(timeScale); });
}

void MultiInterpolater::Adopt(Interpolaters interpolaters, const Engine::Action& callback) {
    m_current = std::move(interpolaters);
    if (*m_interpolaterCount == 0 && callback) callback();
}

Engine::Action MultiInterpolater::Count(const Engine::Action& callback) {
    ++*m_interpolaterCount;
    return [count = m_interpolaterCount, callback] {
        if (--*count == 0 && callback) callback();
    };
}

} // namespace VEXA::VFX
