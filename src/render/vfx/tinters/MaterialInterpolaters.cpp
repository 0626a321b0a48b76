/*
 * Pairs each material with the interpolater at the same index and passes every control call on to
 * all of them.
 */
#include "render/vfx/tinters/MaterialInterpolaters.h"

namespace VEXA::VFX {

void MaterialInterpolaters::Play(const Materials& materials, const IPPArray<IPPMaterial>& ipps,
                                 std::string_view debugTag, TweenStock* stock) {
    // Interpolaters at indices that remain are reused. Going from three materials to two destroys
    // the third, so later calls no longer reach it.
    m_interpolaters.resize(materials.size());
    for (std::size_t i = 0; i < materials.size(); ++i)
        m_interpolaters[i].Play(materials[i].Get(), ipps, {}, debugTag, stock);
}

void MaterialInterpolaters::Stop() {
    for (auto& interpolater : m_interpolaters) interpolater.Stop();
}

void MaterialInterpolaters::Pause(bool pause) {
    for (auto& interpolater : m_interpolaters) interpolater.Pause(pause);
}

void MaterialInterpolaters::SetTimeScale(float timeScale) {
    for (auto& interpolater : m_interpolaters) interpolater.SetTimeScale(timeScale);
}

} // namespace VEXA::VFX
