/*
 * Forwards a component's creation and destruction to the sound system, whose loaded banks and
 * listeners stay as they are.
 */
#include "engine/audio/SoundInitializer.h"

#include "engine/audio/SoundSystem.h"
#include "engine/base/types/Type.h"

namespace Engine {

ENGINE_REGISTER(SoundInitializer);

void SoundInitializer::Describe(Type<SoundInitializer>& type) {
    type.Base<Component>();
}

void SoundInitializer::OnCreate() {
    SoundSystem::Get().OpenDevice();
}

void SoundInitializer::OnDestroy() {
    SoundSystem::Get().StopAll();
    SoundSystem::Get().Controls() = {};
}

} // namespace Engine
