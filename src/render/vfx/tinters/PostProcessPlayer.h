#pragma once

#include "render/vfx/animation/targets/IPPReflection.h"
#include "render/vfx/components/VFXEffectBase.h"

namespace VEXA::PostProcess {
class PostProcessBase;
}

namespace VEXA::VFX {

/// Switches an effect of the main post-process stack on, and animates its fields.
class PostProcessPlayer final : public VFXEffectBase {
public:
    float Duration() const override { return IPPExtension::GetDuration(m_ippParams); }
    void Restart(IEffectContext* point) override;

    /// The next start looks the effect up again, as the stack may be another by then.
    void Stop() override;
    void Pause(bool pause) override;
    void UpdateTimeScale() override;

    static void Describe(Engine::Type<PostProcessPlayer>& type);

    /// The effect's tag.
    std::string m_tag;
    IPPArray<IPPReflection> m_ippParams;

private:
    Engine::Handle<PostProcess::PostProcessBase> m_effect;
};

} // namespace VEXA::VFX
