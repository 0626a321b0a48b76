#pragma once

#include "render/vfx/VFXEffectHub.h"

namespace VEXA::VFX {

/// Plays one effect while it is enabled. Without an effect manager it does nothing.
class VFXEffectPlayer final : public Engine::Component {
public:
    /// The instance that it started last; none once that has returned to its pool.
    VFXEffectHub* Effect() const { return m_effect.Get(); }

    /// Leaves an instance that is playing to itself. A bound effect without a target is bound to the player.
    void PlayEffect();

    /// Gracefully, unless the effect always stops at once.
    void StopEffect();
    void RestartEffect();
    void SetVisualActive(bool active) { active ? PlayEffect() : StopEffect(); }

    static void Describe(Engine::Type<VFXEffectPlayer>& type);

    std::shared_ptr<EffectPlayParam> m_param = std::make_shared<EffectPlayParam>();
    bool autoPlay = true;

private:
    void OnEnable() override;
    void OnDisable() override;

    EffectLease m_effect;
};

} // namespace VEXA::VFX
