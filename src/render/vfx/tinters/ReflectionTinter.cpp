/*
 * Plays the records on the target object when the effect starts; without a target, the start
 * leaves the interpolater as it was.
 */
#include "render/vfx/tinters/ReflectionTinter.h"

namespace VEXA::VFX {

using namespace Engine;

ENGINE_REGISTER(ReflectionTinter);

void ReflectionTinter::Describe(Type<ReflectionTinter>& type) {
    type.Base<VFXEffectBase>()
        .Field("m_target", &ReflectionTinter::m_target)
        .Field("m_ippParams", &ReflectionTinter::m_ippParams);
}

void ReflectionTinter::Restart(IEffectContext*) {
    if (m_target) m_interpolater.Play(m_target.Get(), m_ippParams);
}

} // namespace VEXA::VFX
