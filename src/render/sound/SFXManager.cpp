/*
 * Sits between the game and the sound system, and decides what is played, on which emitter and
 * when. `PlaySound` checks for muting and hands over to `Post`, which falls back to the UI radio;
 * music goes to `Post` directly. `PlayMusic` and `StopMusic` merely note a wish, which `OnFrame`
 * carries out along with the countdowns of banks and repeating sounds. Volumes arrive from the
 * preferences, and the device's mute from a native event.
 */
#include "render/sound/SFXManager.h"

#include "core/android/NativeInterface.h"
#include "core/log/LogTool.h"
#include "core/time/Timer.h"
#include "core/util/Extensions.h"
#include "engine/audio/SoundInitializer.h"
#include "engine/audio/SoundSystem.h"
#include "engine/base/types/Type.h"

namespace VEXA::SFX {
namespace {

using namespace Engine;

// Zero and negative times become 0, and 250 becomes 0.25. As the result is never negative, it
// cannot be mistaken for `NoStopPending`.
float InSeconds(float milliseconds) {
    return milliseconds > 0 ? milliseconds / 1000 : 0;
}

} // namespace

ENGINE_REGISTER(SFXManager);

// `m_bnkMap` is returned by value, so a script that alters it does not touch the reference counts.
void SFXManager::Describe(Type<SFXManager>& type) {
    DescribeManager(type)
        .Field("sonvikInitializer", &SFXManager::sonvikInitializer)
        .Field("m_preLoadBanks", &SFXManager::m_preLoadBanks)
        .Field("m_radioUI", &SFXManager::m_radioUI)
        .Field("m_listenerHero", &SFXManager::m_listenerHero)
        .Field("m_mode", &SFXManager::m_mode)
        .Property("m_bnkMap", [](SFXManager& self) { return self.m_banks.Held(); })
        .Method("LoadBank(name)", &SFXManager::LoadBank)
        .Method("UnloadBank(name, rightNow = false)", &SFXManager::UnloadBank)
        .Method("IsBankLoaded(name)", &SFXManager::IsBankLoaded)
        .Method("UnloadBankReal(bank)", &SFXManager::UnloadBankReal)
        .Method("CleanAll()", &SFXManager::CleanAll)
        .Method("PlaySound(eventName, go = nil)", &SFXManager::PlaySound)
        .Method("PlaySoundDelay(eventName, delayTime, go = nil)", &SFXManager::PlaySoundDelay)
        .Method("StopSoundById(playingId, fadeTimeMs = 0)", &SFXManager::StopSoundById)
        .Method("PauseSoundById(playingId, fadeTimeMs = 0)", &SFXManager::PauseSoundById)
        .Method("ResumeSoundById(playingId, fadeTimeMs = 0)", &SFXManager::ResumeSoundById)
        .Method("StopSoundByGameObject(go)", &SFXManager::StopSoundByGameObject)
        .Method("StopAll()", &SFXManager::StopAll)
        .Method("SetSwitch(switchGroup, switchName, go = nil)", &SFXManager::SetSwitch)
        .Method("SetState(stateGroup, stateName)", &SFXManager::SetState)
        .Method("SetRTPCValue(rtpcName, rtpcValue, go = nil)", &SFXManager::SetRTPCValue)
        .Method("AddCycleSound(sound, period, emitter = nil)", &SFXManager::AddCycleSound)
        .Method("RemoveCycleSound(name)", &SFXManager::RemoveCycleSound)
        .Method("PlayMusic(evtName, fadeTimeMs = 0)", &SFXManager::PlayMusic)
        .Method("StopMusic(fadeTimeMs = 0)", &SFXManager::StopMusic)
        .Method("PlayMusicImpl()", &SFXManager::PlayMusicImpl)
        .Method("StopMusicImpl()", &SFXManager::StopMusicImpl)
        .Method("GetCurrentMusic()", &SFXManager::GetCurrentMusic)
        .Method("GetCurrentMusicId()", &SFXManager::GetCurrentMusicId)
        .Method("SetMusicVolumn(value)", &SFXManager::SetMusicVolumn)
        .Method("SetToneVolumn(value)", &SFXManager::SetToneVolumn)
        .Method("SetVoiceVolumn(value)", &SFXManager::SetVoiceVolumn)
        .Method("MuteAudio(value, handleButSilent = false)", &SFXManager::MuteAudio)
        .Method("SetHeroEmitter(go)", &SFXManager::SetHeroEmitter)
        .Method("ResetHeroEmitter()", &SFXManager::ResetHeroEmitter)
        .Method("ToggleHeroListener(open)", &SFXManager::ToggleHeroListener)
        .Method("RegisterAreaEmitter(category, id)", &SFXManager::RegisterAreaEmitter)
        .Method("UnregisterAreaEmitter(category, id)", &SFXManager::UnregisterAreaEmitter)
        .Method("IsAreaAudioAlreadyOn(category)", &SFXManager::IsAreaAudioAlreadyOn)
        .Method("ClearAreaAudioMap()", &SFXManager::ClearAreaAudioMap)
        .Method("Close()", &SFXManager::Close);
}

Task<> SFXManager::InitSingleton() {
    co_await SingletonBehaviour::InitSingleton();
    // The listener is registered before the volume is asked for, so that the answer finds it in
    // place.
    RegisterEventAuto("Native/OnVolumeChange", MakeDelegate(&SFXManager::OnVolumeChange));
    Native::NativeInterface::External_CheckVolume();
    BindAs<Table>("Config/GamePreferences", {this, &SFXManager::OnGamePreferencesChanged}, true);
}

std::uint32_t SFXManager::PlaySound(std::string_view eventName, Emitter go) {
    return IsMuted() ? 0 : Post(eventName, go);
}

// Muting is tested now and again when the delay is over, since it may change in between. The
// lambda owns the name, and an emitter destroyed meanwhile counts as none, so the sound moves to
// the UI radio.
void SFXManager::PlaySoundDelay(std::string eventName, float delayTime, Emitter go) {
    if (!IsMuted()) DelayInvokeInSeconds(delayTime, [this, name = std::move(eventName), go] { PlaySound(name, go); });
}

void SFXManager::StopSoundById(std::uint32_t playingId, float fadeTimeMs) {
    SoundSystem::Get().StopSound(playingId, InSeconds(fadeTimeMs));
}

void SFXManager::PauseSoundById(std::uint32_t playingId, float fadeTimeMs) {
    SoundSystem::Get().PauseSound(playingId, InSeconds(fadeTimeMs));
}

void SFXManager::ResumeSoundById(std::uint32_t playingId, float fadeTimeMs) {
    SoundSystem::Get().ResumeSound(playingId, InSeconds(fadeTimeMs));
}

// Without an object nothing is stopped; there is no fallback to the UI radio here.
void SFXManager::StopSoundByGameObject(Emitter go) {
    if (go) SoundSystem::Get().StopAllOn(*go);
}

void SFXManager::StopAll() {
    SoundSystem::Get().StopAll();
}

void SFXManager::SetSwitch(std::string_view switchGroup, std::string_view switchName, Emitter go) {
    if (!go) go = m_radioUI;
    if (go) SoundSystem::Get().Controls().SetSwitch(switchGroup, switchName, *go);
}

void SFXManager::SetState(std::string_view stateGroup, std::string_view stateName) {
    SoundSystem::Get().Controls().SetState(stateGroup, stateName);
}

// Unlike `SetSwitch`, it passes a missing emitter on as null instead of putting the UI radio in
// its place, which is what makes the parameter global.
void SFXManager::SetRTPCValue(std::string_view rtpcName, float rtpcValue, Emitter go) {
    SoundSystem::Get().Controls().SetParameter(rtpcName, rtpcValue, go.Get());
}

void SFXManager::AddCycleSound(std::string_view sound, float period, Emitter emitter) {
    if (m_periodSoundMap.Contains(sound)) throw Error("the sound '{}' is repeating already", sound);
    // The period is stored twice, as the fixed length and as the time left, so the first play
    // comes one full period from now.
    m_periodSoundMap[sound] = {emitter, period, period};
}

// A second request before the change replaces the first. If nothing is playing, `StopMusic` starts
// no countdown, and the next frame update begins the new music.
void SFXManager::PlayMusic(std::string evtName, float fadeTimeMs) {
    m_musicWaitingName = std::move(evtName);
    StopMusic(fadeTimeMs);
}

// Even a time of 0 marks a stop as pending, because the idle value is -1; the music is then cut in
// the next frame update.
void SFXManager::StopMusic(float fadeTimeMs) {
    if (m_musicPlayingId != 0) m_waitStopMusicTime = InSeconds(fadeTimeMs);
}

// Called on frames with no change pending too, hence the early return. Emptying the waiting name
// makes sure that a request starts once. `Post` is used rather than `PlaySound` to get past the
// mute test.
void SFXManager::PlayMusicImpl() {
    if (m_musicWaitingName.empty()) return;
    StopMusicImpl();
    m_musicCurrentName = std::exchange(m_musicWaitingName, {});
    m_musicPlayingId = Post(m_musicCurrentName, nullptr);
    Debug::LogTool::LogInfo("Audio", "Play Music {} {}", m_musicCurrentName, m_musicPlayingId);
}

// Clears the countdown as well, or a stop meant for the old music would cut the one that follows.
void SFXManager::StopMusicImpl() {
    StopSoundById(std::exchange(m_musicPlayingId, 0));
    m_waitStopMusicTime = NoStopPending;
}

// Aimed at the UI radio because music is posted there; the other two volumes are set globally.
void SFXManager::SetMusicVolumn(float value) {
    m_fMusicVolume = value;
    SetRTPCValue("Music", m_fMusicVolume, m_radioUI);
}

void SFXManager::SetToneVolumn(float value) {
    m_fToneVolume = value;
    SetRTPCValue("SFX", m_fToneVolume);
}

void SFXManager::SetVoiceVolumn(float value) {
    m_fVoiceVolume = value;
    SetRTPCValue("Voice", m_fVoiceVolume);
}

// Repeating the current state does nothing. The state starts as `None`, so the first call takes
// effect whichever value it brings.
void SFXManager::MuteAudio(bool value, bool handleButSilent) {
    const SoundState wanted = value ? SoundState::Mute : SoundState::Voiced;
    if (std::exchange(m_state, wanted) == wanted) return;
    SoundSystem& system = SoundSystem::Get();
    if (value) return system.Suspend(handleButSilent);
    system.Wake();
    if (!handleButSilent) system.Flush();
}

void SFXManager::ToggleHeroListener(bool open) {
    if (m_listenerHero) m_listenerHero->SetActive(open);
}

void SFXManager::RegisterAreaEmitter(const std::string& category, std::uint64_t id) {
    m_categoryAreaAudioMap[category].insert(id);
}

void SFXManager::UnregisterAreaEmitter(const std::string& category, std::uint64_t id) {
    // Looks the category up without creating it. A set that becomes empty stays in the map, which
    // is why `IsAreaAudioAlreadyOn` also tests for emptiness.
    if (const auto areas = m_categoryAreaAudioMap.find(category); areas != m_categoryAreaAudioMap.end())
        areas->second.erase(id);
}

bool SFXManager::IsAreaAudioAlreadyOn(const std::string& category) const {
    const auto areas = m_categoryAreaAudioMap.find(category);
    return areas != m_categoryAreaAudioMap.end() && !areas->second.empty();
}

void SFXManager::Close() {
    if (sonvikInitializer) sonvikInitializer->DestroyNow();
    SingletonBehaviour::OnDestroy();
}

void SFXManager::OnFirstFrame() {
    // Walks a copy, so a change to the list during loading cannot upset the loop. A bank that
    // fails to load does not hold up the rest.
    for (const std::string& name : std::vector(m_preLoadBanks)) LoadBank(name);
    m_periodSoundMap.clear();
}

void SFXManager::OnFrame() {
    const float seconds = Utility::Timer::deltaTime();
    FollowHero();
    AdvanceMusic(seconds);
    m_banks.Advance(seconds);
    AdvanceCycles(seconds);
}

void SFXManager::OnPause(bool paused) {
    // Remembered apart from the mute state, so that `OnDestroy` can tell a pause from a silence
    // that a script asked for.
    m_isPaused = paused;
    MuteAudio(paused, true);
}

void SFXManager::OnDestroy() {
    // Sounds stop before the output may be woken, and banks are unloaded before `Close` destroys
    // the initialiser.
    StopAll();
    // The scripts that asked for silence will not be there to end it. The end of a pause reaches the next manager.
    if (m_state == SoundState::Mute && !m_isPaused) MuteAudio(false, true);
    CleanAll();
    Close();
}

// Needs both objects. The listener keeps its own z, as only x and y are copied.
void SFXManager::FollowHero() {
    if (!m_emitterHero || !m_listenerHero) return;
    const Vector3 hero = m_emitterHero->GetTransform().Position();
    Utility::Extensions::SetXY(m_listenerHero->GetTransform(), hero.x, hero.y);
}

// While a stop is counting down, the waiting music is held back. With 500 ms and frames of 0.2 s
// the time left goes 0.3, 0.1, -0.1: the third frame cuts the old music and starts the waiting
// one.
void SFXManager::AdvanceMusic(float seconds) {
    if (m_waitStopMusicTime != NoStopPending) {
        m_waitStopMusicTime -= seconds;
        if (m_waitStopMusicTime > 0) return;
        StopMusicImpl();
    }
    PlayMusicImpl();
}

void SFXManager::AdvanceCycles(float seconds) {
    for (auto& [name, cycle] : m_periodSoundMap) {
        // Plays only below zero: a period of 1 s with frames of 0.5 s goes 0.5, 0, -0.5 and sounds
        // on the third. The full period is then set again without carrying over the excess, so one
        // long frame plays a sound once. While muted the countdown goes on unheard.
        if (!((cycle.remainTime -= seconds) < 0)) continue;
        PlaySound(name, cycle.emitter);
        cycle.remainTime = cycle.period;
    }
}

// A report that cannot be decoded leaves the mute as it was. The flag is read when a sound is
// about to start, so it does not stop those already playing.
void SFXManager::OnVolumeChange(const Value& json) {
    if (const Table report = Native::NativeInterface::DecodeJson(json.AsText()))
        m_deviceMute = report.Get("result").ToString() == "0";
}

// A volume that is absent or unreadable keeps its present value. Setting both effects and voices
// to 0 also makes `IsMuted` true, so new sounds are no longer posted.
void SFXManager::OnGamePreferencesChanged(const Table& preferences) {
    const auto volumes = preferences.Get("audioSetting").Or<Table>();
    if (float value = 0; volumes.Get("bgmVolume").Read(value)) SetMusicVolumn(value);
    if (float value = 0; volumes.Get("sfxVolume").Read(value)) SetToneVolumn(value);
    if (float value = 0; volumes.Get("voiceVolume").Read(value)) SetVoiceVolumn(value);
}

// Does not look at muting; that is up to the caller. With neither an emitter nor a UI radio
// nothing is posted, and the id is 0.
std::uint32_t SFXManager::Post(std::string_view eventName, Emitter go) const {
    if (!go) go = m_radioUI;
    return go ? SoundSystem::Get().Post(eventName, *go) : 0;
}

} // namespace VEXA::SFX
