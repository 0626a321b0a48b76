/*
 * Plays one configured effect on behalf of a scene object and stops it when the player is
 * disabled. PlayEffect keeps a lease on the instance, and StopEffect gives that lease up, so an
 * instance that has meanwhile gone to another play is not touched.
 */
#include "render/vfx/VFXEffectPlayer.h"

#include "core/time/AsyncBehaviour.h"
#include "engine/base/types/Type.h"
#include "render/vfx/VFXManager.h"

namespace VEXA::VFX {

using namespace Engine;

namespace {

void Stop(EffectLease effect) {
    if (const auto manager = VFXManager::Instance()) manager->StopEffect(effect.Get(), false);
}

// Takes the lease by value, as the player may be gone by the next frame.
Task<> StopInNextFrame(EffectLease effect) {
    co_await Utility::AsyncBehaviour::NextUpdate();
    Stop(effect);
}

} // namespace

ENGINE_REGISTER(VFXEffectPlayer);

void VFXEffectPlayer::Describe(Type<VFXEffectPlayer>& type) {
    type.Base<Component>()
        .Field("m_param", &VFXEffectPlayer::m_param)
        .Field("autoPlay", &VFXEffectPlayer::autoPlay)
        .Property("Effect", &VFXEffectPlayer::Effect)
        .Method("PlayEffect()", &VFXEffectPlayer::PlayEffect)
        .Method("StopEffect()", &VFXEffectPlayer::StopEffect)
        .Method("RestartEffect()", &VFXEffectPlayer::RestartEffect)
        .Method("SetVisualActive(active)", &VFXEffectPlayer::SetVisualActive);
}

void VFXEffectPlayer::PlayEffect() {
    const auto manager = VFXManager::Instance();
    const auto param = m_param;
    if (!manager || !param || param->name.empty()) return;
    // The fallback is written into the parameters themselves, so later plays keep this target.
    if (param->bind && !param->target) param->target = GetTransform();
    m_effect = manager->PlayEffect(*param);
}

void VFXEffectPlayer::StopEffect() {
    // Emptied before the stop, so that scripts run by it already find no effect here.
    Stop(std::exchange(m_effect, {}));
}

void VFXEffectPlayer::RestartEffect() {
    StopEffect();
    // Scripts run by the stop may have destroyed the player.
    if (IsAlive()) PlayEffect();
}

void VFXEffectPlayer::OnEnable() {
    if (autoPlay) RestartEffect();
}

void VFXEffectPlayer::OnDisable() {
    // A bound instance is being deactivated with the player, and must not be moved out in the middle of that.
    if (IsOnActiveObject()) StopEffect();
    else if (Effect()) (void)StopInNextFrame(std::exchange(m_effect, {}));
}

} // namespace VEXA::VFX
