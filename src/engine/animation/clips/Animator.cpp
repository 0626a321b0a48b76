/*
 * Chooses the state to replay and works out how long the current one lasts, while ClipComponent
 * does the playing.
 */
#include "engine/animation/clips/Animator.h"

#include "engine/base/types/Type.h"

#include <cmath>

namespace Engine {

ENGINE_REGISTER(Animator);

void Animator::Describe(Type<Animator>& type) {
    type.Base<ClipComponent>()
        .Field("states", &Animator::states)
        .Property("currentLength", &Animator::CurrentLength)
        .Method("Replay()", &Animator::Replay);
}

void Animator::Replay() {
    const auto state = CurrentState() || states.empty() ? CurrentState() : states.front();
    if (state) Play(state->Name());
}

float Animator::CurrentLength() const {
    if (!CurrentState()) return 0;
    // Direction does not matter here: a clip of 3 seconds at speeds -3 and 0.5 has pace 1.5 and
    // takes 2.
    const float pace = std::abs(CurrentState()->speed * speed);
    return CurrentState()->Length() / (pace > 0 ? pace : 1);
}

} // namespace Engine
