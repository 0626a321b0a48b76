/*
 * Moves live particles a part of the way to a target in each frame. A start looks up the collector
 * of its tag, takes over its transform and offset, and either switches the pull on or begins a
 * delay. The delay is counted in the late frame step, and until it ends `m_enabled` holds
 * `OnFrame` back.
 */
#include "render/vfx/particles/ParticleTracker.h"

#include "core/time/Timer.h"
#include "engine/particles/ParticleEmitter.h"
#include "render/vfx/particles/ParticleCollector.h"

namespace VEXA::VFX {

using namespace Engine;

ENGINE_REGISTER(ParticleTracker);

void ParticleTracker::Describe(Type<ParticleTracker>& type) {
    type.Base<VFXEffectBase>()
        .Field("m_targetTransform", &ParticleTracker::m_targetTransform)
        .Field("m_particleSystem", &ParticleTracker::m_particleSystem)
        .Field("m_curve", &ParticleTracker::m_curve)
        .Field("m_enabled", &ParticleTracker::m_enabled)
        .Field("m_tag", &ParticleTracker::m_tag)
        .Field("m_delay", &ParticleTracker::m_delay)
        .Field("m_offset", &ParticleTracker::m_offset)
        .Method("DelayStart()", &ParticleTracker::DelayStart);
}

void ParticleTracker::Restart(IEffectContext*) {
    // Ends a pull or delay from an earlier start, or particles would already move during the new
    // delay.
    Stop();
    if (!m_particleSystem) m_particleSystem = GetComponent<ParticleEmitter>();
    if (const ParticleCollector* collector = ParticleCollector::GetCollectorTransform(m_tag)) {
        if (collector->m_offset != Vector2(0)) m_offset = collector->m_offset;
        m_targetTransform = collector->GetTransform();
    }
    if (m_delay > 0) DelayStart();
    else m_enabled = true;
}

void ParticleTracker::Stop() {
    m_enabled = false;
    m_delaySteps.Stop();
}

void ParticleTracker::DelayStart() {
    m_eplased = 0;
    m_delaySteps.Start();
    StepDelay();
}

void ParticleTracker::OnDisable() {
    VFXEffectBase::OnDisable();
    if (!IsOnActiveObject()) m_delaySteps.Stop();
}

void ParticleTracker::OnFrame() {
    if (!m_enabled || !m_particleSystem || !m_targetTransform) return;
    // Particle positions are in the emitter's simulation space, so the world target must be
    // brought there before the two are blended.
    const Vector3 target = m_particleSystem->ToSimulationSpace(m_targetTransform->Position() + Vector3(m_offset, 0));
    // Each step starts from where the particle is now: with the curve at 0.25, a gap of 8 shrinks
    // to 6, then to 4.5.
    for (Particle& particle : m_particleSystem->Particles())
        particle.position = Lerp(particle.position, target, m_curve.Evaluate(particle.Age()));
}

void ParticleTracker::OnLateFrame() {
    if (m_delaySteps.IsDue()) StepDelay();
}

void ParticleTracker::StepDelay() {
    // `DelayStart` takes the first step itself. With a delay of 0.05, frames of 0.02 and a time
    // scale of 1, the sum goes 0.02, 0.04, 0.06, and the third step starts the pull.
    m_eplased += Utility::Timer::deltaTime() * m_timeScale;
    if (m_eplased < m_delay) return;
    m_delaySteps.Stop();
    m_enabled = true;
}

} // namespace VEXA::VFX
