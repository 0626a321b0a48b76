/*
 * Carries the life cycle that effect parts share: enabling may start one, the two frame hooks
 * drive `DoUpdate`, and destruction ends in `Kill`. The pause flag is only read here, so a derived
 * class that wants its updates to rest has to set it in its own `Pause`.
 */
#include "render/vfx/components/VFXEffectBase.h"

#include "core/time/Timer.h"
#include "engine/base/types/Type.h"
#include "render/vfx/components/IEffectContext.h"

namespace VEXA::VFX {

using namespace Engine;

ENGINE_REGISTER(VFXEffectBase);
ENGINE_REGISTER(VFXEffectLite);

void VFXEffectBase::Describe(Type<VFXEffectBase>& type) {
    type.Base<DelegatedBehaviour>()
        .Field("m_autoPlay", &VFXEffectBase::m_autoPlay)
        .Property("m_timeScale", &VFXEffectBase::m_timeScale)
        .Property("m_paused", &VFXEffectBase::m_paused)
        .Property("Duration", &VFXEffectBase::Duration)
        .Method("Restart(point)", &VFXEffectBase::Restart)
        .Method("Stop()", &VFXEffectBase::Stop)
        .Method("Pause(pause)", &VFXEffectBase::Pause)
        .Method("DoUpdate(late, deltaTime)", &VFXEffectBase::DoUpdate)
        .Method("Kill()", &VFXEffectBase::Kill)
        .Method("UpdateTimeScale()", &VFXEffectBase::UpdateTimeScale)
        .Method("SetTimeScale(timeScale)", &VFXEffectBase::SetTimeScale)
        .Method("SetUserData(userData)", &VFXEffectBase::SetUserData)
        .Method("GetUserData()", [](VFXEffectBase& self) { return self.m_userData; });
}

void VFXEffectLite::Describe(Type<VFXEffectLite>& type) {
    type.Base<VFXEffectBase>();
}

// The value is stored first, because `UpdateTimeScale` takes no argument and its overrides read
// the member.
void VFXEffectBase::SetTimeScale(float timeScale) {
    m_timeScale = timeScale;
    UpdateTimeScale();
}

void VFXEffectBase::OnEnable() {
    DelegatedBehaviour::OnEnable();
    if (m_autoPlay) Restart(nullptr);
}

void VFXEffectBase::OnDestroy() {
    DelegatedBehaviour::OnDestroy();
    Kill();
    m_userData = nullptr;
}

// The new context is remembered whatever the result. Starts with A, A and B give true, false and
// true; a first start without a context gives false.
bool VFXEffectBase::ChangePoint(IEffectContext* point) {
    // A context destroyed since reads as none, so a start without one keeps what was found through it.
    return std::exchange(m_prevPoint, point).Get() != point;
}

void VFXEffectBase::OnFrame() {
    if (!m_paused) DoUpdate(false, Utility::Timer::deltaTime());
}

void VFXEffectBase::OnLateFrame() {
    if (!m_paused) DoUpdate(true, Utility::Timer::deltaTime());
}

} // namespace VEXA::VFX
