/*
 * Enabling appends to the sound system's list and disabling removes from it, so when the last
 * listener goes, the one enabled before it takes over again.
 */
#include "engine/audio/SoundListener.h"

#include "engine/audio/SoundSystem.h"
#include "engine/base/types/Type.h"

namespace Engine {

ENGINE_REGISTER(SoundListener);

void SoundListener::Describe(Type<SoundListener>& type) {
    type.Base<Component>();
}

void SoundListener::OnEnable() {
    SoundSystem::Get().m_listeners.emplace_back(this);
}

void SoundListener::OnDisable() {
    std::erase(SoundSystem::Get().m_listeners, this);
}

} // namespace Engine
