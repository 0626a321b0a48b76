#pragma once

#include "core/managers/SingletonBehaviour.h"
#include "engine/base/types/Table.h"
#include "render/sound/BankCache.h"
#include "render/sound/Emitter.h"

#include <map>
#include <set>

namespace Engine {
class SoundInitializer;
}

namespace VEXA::SFX {

/// Through which everything in the client makes sound: counted banks, one music at a time, the player's volumes,
/// muting, repeated and delayed sounds. Its countdowns run on the game clock.
///
/// Without an emitter a sound or a switch goes to the UI radio, and a parameter is global.
class SFXManager final : public Utility::SingletonBehaviour<SFXManager> {
public:
    Engine::Task<> InitSingleton() override;

    // Banks; see `BankCache`. Even with `rightNow`, which gives back every reference, a bank waits to be unloaded.
    bool LoadBank(std::string_view name) { return m_banks.Acquire(name); }
    void UnloadBank(std::string_view name, bool rightNow = false) { m_banks.Release(name, rightNow); }
    bool IsBankLoaded(std::string_view name) const { return m_banks.Held().Contains(name); }
    void UnloadBankReal(const BnkData& bank) { m_banks.Unload(bank); }
    void CleanAll() { m_banks.UnloadAll(); }
    void ResetAll() { m_banks.ReloadAll(); }

    /// The playing id. It is 0, and nothing plays, while the device is muted or both effects and voices are.
    std::uint32_t PlaySound(std::string_view eventName, Emitter go = nullptr);

    /// After seconds of unscaled game time.
    void PlaySoundDelay(std::string eventName, float delayTime, Emitter go = nullptr);

    void StopSoundById(std::uint32_t playingId, float fadeTimeMs = 0);
    void PauseSoundById(std::uint32_t playingId, float fadeTimeMs = 0);
    void ResumeSoundById(std::uint32_t playingId, float fadeTimeMs = 0);
    void StopSoundByGameObject(Emitter go);
    void StopAll();

    void SetSwitch(std::string_view switchGroup, std::string_view switchName, Emitter go = nullptr);
    void SetState(std::string_view stateGroup, std::string_view stateName);
    void SetRTPCValue(std::string_view rtpcName, float rtpcValue, Emitter go = nullptr);

    /// Plays the sound after every `period` seconds. Throws for one that is repeating already.
    void AddCycleSound(std::string_view sound, float period, Emitter emitter = nullptr);
    void RemoveCycleSound(std::string_view name) { m_periodSoundMap.Remove(name); }

    // Music changes in the frame update. `fadeTimeMs` is no fade: the playing music goes on for that long, and is
    // then cut. Muting does not concern it.
    void PlayMusic(std::string evtName, float fadeTimeMs = 0);
    void StopMusic(float fadeTimeMs = 0);

    /// The same at once: the waiting music, if any, takes the place of the playing one; the playing one stops.
    void PlayMusicImpl();
    void StopMusicImpl();

    /// The music that was started last, even after it has stopped. The id is 0 then.
    const std::string& GetCurrentMusic() const { return m_musicCurrentName; }
    std::uint32_t GetCurrentMusicId() const { return m_musicPlayingId; }

    /// The music that waits for its turn, or else the current one.
    const std::string& GetRequestedMusic() const {
        return m_musicWaitingName.empty() ? m_musicCurrentName : m_musicWaitingName;
    }

    // These set the parameters "Music", "SFX" and "Voice", and follow the preferences' "audioSetting".
    void SetMusicVolumn(float value);
    void SetToneVolumn(float value);
    void SetVoiceVolumn(float value);

    /// Suspends or resumes all output. With `handleButSilent` the sounds go on unheard meanwhile.
    void MuteAudio(bool value, bool handleButSilent);

    /// The listener follows this object's x and y.
    void SetHeroEmitter(Emitter go) { m_emitterHero = go; }
    void ResetHeroEmitter() { m_emitterHero = nullptr; }
    void ToggleHeroListener(bool open);

    // Which areas of each category are on; see `AudioObject`.
    void RegisterAreaEmitter(const std::string& category, std::uint64_t id);
    void UnregisterAreaEmitter(const std::string& category, std::uint64_t id);
    bool IsAreaAudioAlreadyOn(const std::string& category) const;
    void ClearAreaAudioMap() { m_categoryAreaAudioMap.clear(); }

    /// Destroys the initialiser, and with it every sound, and ceases to be the instance.
    void Close();

    static void Describe(Engine::Type<SFXManager>& type);

private:
    enum class SoundState { None, Mute, Voiced };

    struct PeriodConfig {
        Emitter emitter;
        float period = 0;
        float remainTime = 0;
    };

    static constexpr float NoStopPending = -1;

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnPause(bool paused) override;
    void OnDestroy() override;

    void FollowHero();
    void AdvanceMusic(float seconds);
    void AdvanceCycles(float seconds);
    void OnVolumeChange(const Engine::Value& json);
    void OnGamePreferencesChanged(const Engine::Table& preferences);
    std::uint32_t Post(std::string_view eventName, Emitter go) const;
    bool IsMuted() const { return m_deviceMute || (m_fToneVolume == 0 && m_fVoiceVolume == 0); }

    Engine::Handle<Engine::SoundInitializer> sonvikInitializer;
    std::vector<std::string> m_preLoadBanks;
    Engine::Handle<Engine::SceneObject> m_radioUI;
    Engine::Handle<Engine::SceneObject> m_emitterHero;
    Engine::Handle<Engine::SceneObject> m_listenerHero;
    std::string m_mode; ///< for the scripts alone
    Engine::OrderedMap<std::string, PeriodConfig> m_periodSoundMap;
    BankCache m_banks;
    float m_fMusicVolume = 0.5f;
    float m_fToneVolume = 0.5f;
    float m_fVoiceVolume = 0.5f;
    SoundState m_state = SoundState::None;
    bool m_isPaused = false;
    bool m_deviceMute = false;
    float m_waitStopMusicTime = NoStopPending;
    std::uint32_t m_musicPlayingId = 0;
    std::string m_musicWaitingName;
    std::string m_musicCurrentName;
    std::map<std::string, std::set<std::uint64_t>> m_categoryAreaAudioMap;
};

} // namespace VEXA::SFX
