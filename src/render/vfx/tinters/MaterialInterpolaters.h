#pragma once

#include "render/vfx/animation/TInterpolater.h"
#include "render/vfx/animation/material/IPPMaterial.h"

namespace VEXA::VFX {

using Materials = std::vector<Engine::Handle<Engine::Material>>;

/// Plays one array of records on several materials, with an interpolater for each that is kept for replays.
class MaterialInterpolaters {
public:
    void Play(const Materials& materials, const IPPArray<IPPMaterial>& ipps, std::string_view debugTag = {},
              TweenStock* stock = nullptr);
    void Stop();
    void Pause(bool pause);
    void SetTimeScale(float timeScale);
    void Kill() { m_interpolaters.clear(); }

private:
    std::vector<TInterpolater<Engine::Material>> m_interpolaters;
};

} // namespace VEXA::VFX
