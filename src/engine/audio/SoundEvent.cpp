/*
 * Registers the event's fields under the names that the type system knows them by; two differ from
 * their members, as "switch" stands for `switchGroup` and "state" for `stateGroup`.
 */
#include "engine/audio/SoundEvent.h"

#include "engine/base/types/Type.h"

namespace Engine {

ENGINE_REGISTER(SoundEvent);

void SoundEvent::Describe(Type<SoundEvent>& type) {
    type.PrivateField("name", &SoundEvent::name)
        .PrivateField("sound", &SoundEvent::sound)
        .PrivateField("switch", &SoundEvent::switchGroup)
        .PrivateField("state", &SoundEvent::stateGroup)
        .PrivateField("choices", &SoundEvent::choices)
        .PrivateField("loop", &SoundEvent::loop)
        .PrivateField("volume", &SoundEvent::volume)
        .PrivateField("volumeParameter", &SoundEvent::volumeParameter)
        .PrivateField("range", &SoundEvent::range);
}

} // namespace Engine
