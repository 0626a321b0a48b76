#pragma once

#include "engine/base/Handle.h"
#include "engine/base/OrderedMap.h"

#include <string>
#include <unordered_map>

namespace Engine {

class SceneObject;
struct SoundEvent;

/// The values by which the game steers its sounds: switches, which belong to an emitter; states, which are global;
/// and real-time parameters, where an emitter's own value holds over the global one.
class SoundControls {
public:
    void SetSwitch(std::string_view group, std::string_view value, const SceneObject& emitter);
    void SetState(std::string_view group, std::string_view value) { m_states[group] = value; }

    /// Globally without an emitter.
    void SetParameter(std::string_view name, float value, const SceneObject* emitter = nullptr);

    /// What the event plays on that emitter now, and how loud.
    const std::string& SoundOf(const SoundEvent& event, Handle<SceneObject> emitter) const;
    float VolumeOf(const SoundEvent& event, Handle<SceneObject> emitter) const;

    void ForgetDestroyedEmitters();

private:
    using Choices = OrderedMap<std::string, std::string>;
    using Parameters = OrderedMap<std::string, float>;

    struct Emitter {
        Choices switches;
        Parameters parameters;
    };

    const Emitter& Of(Handle<SceneObject> emitter) const;

    Choices m_states;
    Parameters m_parameters;
    std::unordered_map<Handle<SceneObject>, Emitter> m_emitters;
};

} // namespace Engine
