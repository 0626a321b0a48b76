/*
 * Stores switches, states and parameters by name and works out from them which sound an event
 * plays and how loud. Setting a value creates the emitter's entry on first use, while the queries
 * only read and fall back to the event's own sound and volume when nothing fitting was set.
 */
#include "engine/audio/SoundControls.h"

#include "engine/audio/SoundEvent.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

void SoundControls::SetSwitch(std::string_view group, std::string_view value, const SceneObject& emitter) {
    m_emitters[emitter].switches[group] = value;
}

void SoundControls::SetParameter(std::string_view name, float value, const SceneObject* emitter) {
    (emitter ? m_emitters[emitter].parameters : m_parameters)[name] = value;
}

const std::string& SoundControls::SoundOf(const SoundEvent& event, Handle<SceneObject> emitter) const {
    if (event.choices.empty()) return event.sound;
    // An event that names both a state group and a switch group goes by the state alone.
    const std::string* value =
        event.stateGroup.empty() ? Of(emitter).switches.Find(event.switchGroup) : m_states.Find(event.stateGroup);
    const std::string* chosen = value ? event.choices.Find(*value) : nullptr;
    return chosen ? *chosen : event.sound;
}

float SoundControls::VolumeOf(const SoundEvent& event, Handle<SceneObject> emitter) const {
    if (event.volumeParameter.empty()) return event.volume;
    const float* value = Of(emitter).parameters.Find(event.volumeParameter);
    if (!value) value = m_parameters.Find(event.volumeParameter);
    if (!value) return event.volume;
    // A volume of 0.8 with a parameter of 0.5 gives 0.4. Values above 1 count as 1, and 0 or less
    // gives silence.
    return *value > 0 ? event.volume * std::min(*value, 1.0f) : 0;
}

void SoundControls::ForgetDestroyedEmitters() {
    // Ids are never reused, so no later object could take over such an entry, and it would only
    // pile up.
    std::erase_if(m_emitters, [](const auto& entry) { return !entry.first; });
}

const SoundControls::Emitter& SoundControls::Of(Handle<SceneObject> emitter) const {
    static const Emitter untouched;
    const auto found = m_emitters.find(emitter);
    return found == m_emitters.end() ? untouched : found->second;
}

} // namespace Engine
