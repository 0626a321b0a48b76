/*
 * Keeps one state for each distinct clip, bringing the list in line with the clip fields whenever
 * it is asked for, so a changed field takes effect at the next lookup.
 */
#include "engine/animation/clips/ClipPlayer.h"

#include "engine/base/types/Type.h"

#include <algorithm>

namespace Engine {

ENGINE_REGISTER(ClipPlayer);

void ClipPlayer::Describe(Type<ClipPlayer>& type) {
    type.Base<ClipComponent>()
        .Field("clip", &ClipPlayer::clip)
        .Field("clips", &ClipPlayer::clips)
        .Field("playAutomatically", &ClipPlayer::playAutomatically)
        .Method("PlayClip()", &ClipPlayer::PlayClip);
}

const ClipComponent::States& ClipPlayer::GetStates() {
    // Only states whose clip is gone or no longer named are removed; the others keep their speed
    // and time.
    std::erase_if(m_states, [this](const auto& state) {
        return !state->clip || (state->clip != clip && std::ranges::find(clips, state->clip) == clips.end());
    });
    AddStateFor(clip);
    for (const Handle<AnimationClip> further : clips) AddStateFor(further);
    return m_states;
}

void ClipPlayer::PlayOnActivation() {
    if (playAutomatically) PlayClip();
}

void ClipPlayer::AddStateFor(Handle<AnimationClip> one) {
    // A clip that is both the main one and among the further ones gets a single state.
    if (!one || std::ranges::find(m_states, one, &ClipState::clip) != m_states.end()) return;
    const auto& state = m_states.emplace_back(std::make_shared<ClipState>());
    state->name = one->Name();
    state->clip = one;
}

} // namespace Engine
