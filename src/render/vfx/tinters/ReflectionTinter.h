/*
 * Ties one interpolater to the life cycle of an effect: a start plays the records on the target,
 * and the other calls are passed straight on to the interpolater.
 */
#pragma once

#include "render/vfx/animation/TInterpolater.h"
#include "render/vfx/animation/targets/IPPReflection.h"
#include "render/vfx/components/VFXEffectBase.h"

namespace VEXA::VFX {

/// Animates fields of any object, by their names.
class ReflectionTinter final : public VFXEffectBase {
public:
    // Taken from the records alone, so it is the same without a target.
    float Duration() const override { return IPPExtension::GetDuration(m_ippParams); }
    void Restart(IEffectContext* point) override;
    void Stop() override { m_interpolater.Stop(); }
    void Pause(bool pause) override { m_interpolater.Pause(pause); }
    void Kill() override { m_interpolater.Kill(); }
    void UpdateTimeScale() override { m_interpolater.SetTimeScale(m_timeScale); }

    static void Describe(Engine::Type<ReflectionTinter>& type);

    Engine::Handle<Engine::Object> m_target;
    IPPArray<IPPReflection> m_ippParams;

private:
    TInterpolater<Engine::Object> m_interpolater;
};

} // namespace VEXA::VFX
