#pragma once

#include "engine/animation/Curve.h"
#include "render/vfx/components/FrameSteps.h"
#include "render/vfx/components/VFXEffectBase.h"

namespace Engine {
class ParticleEmitter;
}

namespace VEXA::VFX {

/// Pulls live particles towards the `ParticleCollector` of its tag, from its start until it is stopped. Neither the
/// pull nor the delay heeds a pause.
class ParticleTracker final : public VFXEffectBase {
public:
    /// Without a collector of its tag it keeps the target that it had.
    void Restart(IEffectContext* point) override;
    void Stop() override;

    /// The pull starts once `m_delay` has passed from now.
    void DelayStart();

    static void Describe(Engine::Type<ParticleTracker>& type);

    Engine::Handle<Engine::Transform> m_targetTransform;

    /// By default the one on its own object.
    Engine::Handle<Engine::ParticleEmitter> m_particleSystem;

    /// By a particle's age from 0 to 1: how much of the way it goes in one frame, however long that is.
    Engine::Curve m_curve;
    std::string m_tag;

    /// Seconds of game time before the pull starts.
    float m_delay = 0;

    /// From the target, in the world.
    Engine::Vector2 m_offset{};

private:
    void OnDisable() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void StepDelay();

    bool m_enabled = false;
    FrameSteps m_delaySteps;
    float m_eplased = 0;
};

} // namespace VEXA::VFX
