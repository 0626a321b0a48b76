/*
 * Borrows an effect of the main stack by its tag, holds it from start to stop, and passes pause
 * and time scale on to it. While none is held, those calls do nothing.
 */
#include "render/vfx/tinters/PostProcessPlayer.h"

#include "render/post/PostProcessStack.h"
#include "render/vfx/components/IEffectContext.h"

namespace VEXA::VFX {

using namespace Engine;

ENGINE_REGISTER(PostProcessPlayer);

void PostProcessPlayer::Describe(Type<PostProcessPlayer>& type) {
    type.Base<VFXEffectBase>()
        .Field("m_tag", &PostProcessPlayer::m_tag)
        .Field("m_ippParams", &PostProcessPlayer::m_ippParams)
        .Property("m_effect", &PostProcessPlayer::m_effect);
}

void PostProcessPlayer::Restart(IEffectContext* point) {
    const auto* stack = PostProcess::PostProcessStack::Main();
    // A restart without a stop in between keeps the effect it already holds.
    if (!m_effect && stack) m_effect = stack->FindProcess(m_tag);
    if (!m_effect) return;
    m_effect->Play(point ? point->GetTransform() : nullptr, m_ippParams);
    // The effect is shared, and may still have the time scale of whoever played it last.
    UpdateTimeScale();
}

void PostProcessPlayer::Stop() {
    // Let go of first, so that a second stop, or a later pause, cannot reach an effect that
    // someone else may be playing by then.
    if (const auto effect = std::exchange(m_effect, nullptr)) effect->Stop();
}

void PostProcessPlayer::Pause(bool pause) {
    if (m_effect) m_effect->Pause(pause);
}

void PostProcessPlayer::UpdateTimeScale() {
    if (m_effect) m_effect->SetTimeScale(m_timeScale);
}

} // namespace VEXA::VFX
