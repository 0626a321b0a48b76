#pragma once

#include "engine/scene/volumes/Volume.h"

/// Attaches sound actions to named moments: "Start" at the first frame, "Enter" and "Exit" when a body crosses the
/// object's trigger, and any key that code asks for, such as a button's "Click". It needs the sound manager.
///
/// Overlapping areas that can merge and share a category sound as one: only the first entry and the last exit play.
class AudioObject : public Engine::Component, public Engine::TriggerListener {
public:
    enum class FuncType { SonvikEvent, SonvikState, SonvikSwitch, SonvikRtpc };

    /// `UIRadio` is no emitter; `Trigger` is the object that entered or left, if one did.
    enum class EmitterObj { Self, UIRadio, Trigger };

    struct AudioData {
        std::string playEvent; ///< the key; of two actions with one, the first is kept
        FuncType type = FuncType::SonvikEvent;
        EmitterObj emitter = EmitterObj::Self;
        std::string groupName; ///< of the state or the switch
        std::string name;
        float value = 0; ///< of the parameter

        static void Describe(Engine::Type<AudioData>& type);
    };

    /// Runs the action of that key, if there is one.
    void PlaySound(std::string_view playEvent);
    void Handle(const AudioData& audioData, Engine::SceneObject* go);

    void OnTriggerEnter(Engine::Volume& other) override;
    void OnTriggerExit(Engine::Volume& other) override;

    static void Describe(Engine::Type<AudioObject>& type);

private:
    void OnCreate() override;
    void OnFirstFrame() override { PlaySound("Start"); }
    void OnDestroy() override;

    bool canMerge = false;
    std::uint64_t id = 0;
    std::string objectCategory;

    /// Built at creation; later changes to the list have no effect.
    Engine::OrderedMap<std::string, AudioData> m_funcMap;
    std::vector<AudioData> m_funcList;
};
