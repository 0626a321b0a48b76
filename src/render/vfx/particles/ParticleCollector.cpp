/*
 * Keeps a collector in the registry just while it is enabled: enabling it registers it, and
 * disabling it takes it out, so that a tracker's lookup by tag can find it in between.
 */
#include "render/vfx/particles/ParticleCollector.h"

namespace VEXA::VFX {

using namespace Engine;

ENGINE_REGISTER(ParticleCollector);

void ParticleCollector::Describe(Type<ParticleCollector>& type) {
    DescribeRegistry(type)
        .Field("m_tag", &ParticleCollector::m_tag)
        .Field("m_offset", &ParticleCollector::m_offset)
        .Static("GetCollectorTransform(tag)", &ParticleCollector::GetCollectorTransform);
}

void ParticleCollector::OnEnable() {
    AutoRegisterableVFX::OnEnable();
    Register();
}

void ParticleCollector::OnDisable() {
    AutoRegisterableVFX::OnDisable();
    Unregister();
}

} // namespace VEXA::VFX
