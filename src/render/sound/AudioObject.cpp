/*
 * Turns named moments into calls on the sound manager. The serialised list becomes a map at
 * creation; `PlaySound` and the trigger callbacks look an action up there by its key and pass it
 * to `Handle`, which picks the emitter and the kind of call. Areas that merge also report to the
 * manager's register of categories, which decides whether an entry or exit is heard.
 */
#include "render/sound/AudioObject.h"

#include "engine/base/types/Type.h"
#include "render/sound/SFXManager.h"

using namespace Engine;
using VEXA::SFX::SFXManager;

ENGINE_REGISTER(AudioObject);
ENGINE_REGISTER(AudioObject::AudioData);
ENGINE_REGISTER_ENUM(AudioObject::FuncType, SonvikEvent, SonvikState, SonvikSwitch, SonvikRtpc);
ENGINE_REGISTER_ENUM(AudioObject::EmitterObj, Self, UIRadio, Trigger);

void AudioObject::AudioData::Describe(Type<AudioData>& type) {
    type.Constructor<>("()")
        .Field("playEvent", &AudioData::playEvent)
        .Field("type", &AudioData::type)
        .Field("emitter", &AudioData::emitter)
        .Field("groupName", &AudioData::groupName)
        .Field("name", &AudioData::name)
        .Field("value", &AudioData::value);
}

void AudioObject::Describe(Type<AudioObject>& type) {
    type.Base<Component>()
        .Field("canMerge", &AudioObject::canMerge)
        .Property("id", [](AudioObject& self) { return self.id; })
        .Field("objectCategory", &AudioObject::objectCategory)
        .Field("m_funcList", &AudioObject::m_funcList)
        .Method("PlaySound(playEvent)", &AudioObject::PlaySound)
        .Method("Handle(audioData, go)", &AudioObject::Handle)
        .Method("OnTriggerEnter(other)", &AudioObject::OnTriggerEnter)
        .Method("OnTriggerExit(other)", &AudioObject::OnTriggerExit);
}

// No object entered or left here, so an action whose emitter is `Trigger` runs without an emitter.
void AudioObject::PlaySound(std::string_view playEvent) {
    if (const AudioData* action = m_funcMap.Find(playEvent)) Handle(*action, nullptr);
}

// A null emitter is a valid outcome: the manager then sends an event or a switch to the UI radio,
// and sets a parameter globally. A state takes no emitter at all.
void AudioObject::Handle(const AudioData& audioData, SceneObject* go) {
    const auto manager = SFXManager::Instance();
    if (!manager) return;
    SceneObject* emitter = audioData.emitter == EmitterObj::Self      ? &GetSceneObject()
                           : audioData.emitter == EmitterObj::Trigger ? go
                                                                      : nullptr;
    switch (audioData.type) {
    case FuncType::SonvikEvent: manager->PlaySound(audioData.name, emitter); break;
    case FuncType::SonvikState: manager->SetState(audioData.groupName, audioData.name); break;
    case FuncType::SonvikSwitch: manager->SetSwitch(audioData.groupName, audioData.name, emitter); break;
    default: manager->SetRTPCValue(audioData.name, audioData.value, emitter); break;
    }
}

void AudioObject::OnTriggerEnter(Volume& other) {
    const auto manager = SFXManager::Instance();
    const AudioData* action = m_funcMap.Find("Enter");
    if (!manager || !action) return;
    // Asks before it registers, or the area would find itself on and stay silent. Enter A, then an
    // overlapping B: A plays, B finds the category on and only registers.
    if (!canMerge || !manager->IsAreaAudioAlreadyOn(objectCategory)) Handle(*action, &other.GetSceneObject());
    if (canMerge) manager->RegisterAreaEmitter(objectCategory, id);
}

void AudioObject::OnTriggerExit(Volume& other) {
    const auto manager = SFXManager::Instance();
    const AudioData* action = m_funcMap.Find("Exit");
    if (!manager || !action) return;
    // Unregisters before it asks, the reverse of entering, so that the area does not count itself.
    // Leave A, then B: B still holds the category, so A is silent, and B plays its exit.
    if (canMerge) manager->UnregisterAreaEmitter(objectCategory, id);
    if (!canMerge || !manager->IsAreaAudioAlreadyOn(objectCategory)) Handle(*action, &other.GetSceneObject());
}

void AudioObject::OnCreate() {
    for (const AudioData& action : m_funcList)
        if (!m_funcMap.Contains(action.playEvent)) m_funcMap.Append(action.playEvent, action);
    id = GetSceneObject().Id();
}

// An area destroyed while something is inside gets its entry removed here, without an exit sound;
// otherwise it would keep its category on.
void AudioObject::OnDestroy() {
    if (const auto manager = SFXManager::Instance()) manager->UnregisterAreaEmitter(objectCategory, id);
}
