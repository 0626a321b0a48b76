#pragma once

#include "render/vfx/animation/TInterpolater.h"
#include "render/vfx/animation/targets/IPPCanvas.h"
#include "render/vfx/components/VFXEffectBase.h"

namespace VEXA::VFX {

/// Animates the canvas of an open window, or that of the whole UI. It reports no duration.
class CanvasTinter final : public VFXEffectBase {
public:
    void Restart(IEffectContext* point) override;
    void Stop() override { m_interpolater.Stop(); }
    void Pause(bool pause) override { m_interpolater.Pause(pause); }
    void Kill() override { m_interpolater.Kill(); }
    void UpdateTimeScale() override { m_interpolater.SetTimeScale(m_timeScale); }

    static void Describe(Engine::Type<CanvasTinter>& type);

    /// Empty for the whole UI.
    std::string m_windowName;
    IPPArray<IPPCanvas> m_ippParams;

private:
    Engine::Canvas* FindCanvas() const;

    TInterpolater<Engine::Canvas> m_interpolater;
};

} // namespace VEXA::VFX
