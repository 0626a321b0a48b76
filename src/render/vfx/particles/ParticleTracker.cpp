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
    Stop();
    if (!m_particleSystem) m_particleSystem = GetComponent<ParticleEmitter>();
    if (const ParticleCollector* collector = ParticleCollector::GetCollectorTransform(m_tag)) {
        if (collector->m_offset != Vector2(0)) m_offset = collector->m_offset;
        m_targetTransform = collector->GetTransform();
    }
    m_eplased = 0;
    if (m_delay > 0) m_delayRoutine = StartRoutine(DelayStart());
    else m_enabled = true;
}

void ParticleTracker::Stop() {
    m_enabled = false;
    std::exchange(m_delayRoutine, {}).Stop();
}

FrameRoutine ParticleTracker::DelayStart() {
    while ((m_eplased += Utility::Timer::deltaTime() * m_timeScale) < m_delay) co_await Wait::NextFrame();
    m_enabled = true;
}

void ParticleTracker::OnFrame() {
    if (!m_enabled || !m_particleSystem || !m_targetTransform) return;
    const Vector3 target = m_particleSystem->ToSimulationSpace(m_targetTransform->Position() + Vector3(m_offset, 0));
    for (Particle& particle : m_particleSystem->Particles())
        particle.position = Lerp(particle.position, target, m_curve.Evaluate(particle.Age()));
}

} // namespace VEXA::VFX
