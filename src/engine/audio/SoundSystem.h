#pragma once

#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundControls.h"
#include "engine/audio/Voice.h"
#include "engine/base/Service.h"

namespace Engine {

class SoundListener;

/// Both are never reused, and 0 names none.
using SoundBankId = std::uint32_t;
using PlayingId = std::uint32_t;

/// Plays the events of loaded banks on emitters, which are any scene objects. It runs in real time, whatever the
/// time scale. Ids that name nothing any more are ignored everywhere.
class SoundSystem final : public Service {
public:
    explicit SoundSystem(SoundOutput output) : m_output(output) {}
    ~SoundSystem() override { StopAll(); }

    static SoundSystem& Get();

    /// Takes a moment, and happens at the latest with the first bank. Without a device all goes on in silence.
    void OpenDevice();

    /// The bytes are not needed afterwards. Throws for a damaged bank.
    SoundBankId LoadBank(ByteView bytes);

    /// Stops the bank's sounds. False when it is not loaded.
    bool UnloadBank(SoundBankId bank);

    /// Of several events of one name, that of the newest bank plays. An unknown one is logged and gives 0.
    /// When every channel is taken the oldest sound that is no loop makes room; if there is none, this gives 0.
    /// Should the emitter be destroyed, a loop fades out and any other sound plays to its end.
    PlayingId Post(std::string_view event, const SceneObject& emitter);

    /// Fades are in seconds.
    void StopSound(PlayingId id, float fade);
    void PauseSound(PlayingId id, float fade);
    void ResumeSound(PlayingId id, float fade);
    void StopAllOn(const SceneObject& emitter);
    void StopAll();

    /// Playing sounds follow a change at the end of the frame.
    SoundControls& Controls() { return m_controls; }

    /// Silences the output. With `keepRendering` the sounds go on unheard; without, they stand still.
    void Suspend(bool keepRendering);
    void Wake();

    /// Hands the changes made so far to the device now, instead of at the end of the frame.
    void Flush() { Advance(0); }

    /// With the output to memory: the sound of the last frame, left and right taking turns.
    std::span<const float> LastMix() const { return m_lastMix; }

    void Run(FramePhase phase) override;

private:
    friend class SoundListener;

    /// While a loop fades over to another sound, two of these have one id.
    struct Playing {
        PlayingId id;
        const SoundBank* bank;
        const SoundEvent* event;
        Handle<SceneObject> emitter;
        const std::string* sound;
        Voice voice;
    };

    bool Start(PlayingId id, const SoundBank& bank, const SoundEvent& event, Handle<SceneObject> emitter, float fade);
    bool MakeRoom();
    void ForgetEnded();
    void StopWhere(const auto& matches);
    void Advance(float seconds);
    void FollowChoices();
    void FollowEmitter(Playing& playing) const;
    void MixFrame();
    void ApplySuspension();

    SoundOutput m_output;
    std::unique_ptr<Mixer> m_mixer;
    std::map<SoundBankId, SoundBank, std::greater<>> m_banks;
    SoundControls m_controls;
    std::vector<Handle<SoundListener>> m_listeners;
    std::vector<Playing> m_playing;
    std::vector<float> m_lastMix;
    SoundBankId m_lastBankId = 0;
    PlayingId m_lastPlayingId = 0;
    bool m_isSuspended = false;
    bool m_isHalted = false;
};

} // namespace Engine
