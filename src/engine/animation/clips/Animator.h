#pragma once

#include "engine/animation/clips/ClipComponent.h"

namespace Engine {

/// A state machine of clips. Its states have names of their own, such as "Open", and may lead on to one another.
/// It enters the first of them whenever its object becomes active; give it one without a clip to start at rest.
class Animator final : public ClipComponent {
public:
    /// Plays the current state, or else the first, from its start.
    void Replay();

    /// How long the current state takes at the present speed; at speed 0, the length of its clip.
    float CurrentLength() const;

    static void Describe(Type<Animator>& type);

    States states;

private:
    const States& GetStates() override { return states; }
    void PlayOnActivation() override { Replay(); }
};

} // namespace Engine
