/*
 * Gives scripts one set of properties for any kind of animation state; of these, only the speed
 * can be written.
 */
#include "fight/actor/IAnimState.h"

#include "engine/base/types/Type.h"

namespace VEXA::GamePlay {

using namespace Engine;

ENGINE_REGISTER(IAnimState);

void IAnimState::Describe(Type<IAnimState>& type) {
    type.Base<Component>()
        .Property("Name", &IAnimState::Name)
        .Property("time", &IAnimState::time)
        .Property("normalizedTime", &IAnimState::normalizedTime)
        .Property("speed", &IAnimState::speed, &IAnimState::SetSpeed);
}

} // namespace VEXA::GamePlay
