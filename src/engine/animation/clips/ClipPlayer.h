#pragma once

#include "engine/animation/clips/ClipComponent.h"

namespace Engine {

/// Plays clips by their names: its main `clip`, and any further `clips`.
class ClipPlayer final : public ClipComponent {
public:
    /// Plays the main clip from its start. False without one.
    bool PlayClip() { return clip && Play(clip->Name()); }

    static void Describe(Type<ClipPlayer>& type);

    Handle<AnimationClip> clip;
    std::vector<Handle<AnimationClip>> clips;

    /// The main clip plays whenever the object becomes active.
    bool playAutomatically = true;

private:
    const States& GetStates() override;
    void PlayOnActivation() override;
    void AddStateFor(Handle<AnimationClip> one);

    States m_states;
};

} // namespace Engine
