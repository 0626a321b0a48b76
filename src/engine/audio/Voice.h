#pragma once

#include "engine/audio/Mixer.h"

namespace Engine {

/// One sound on one channel of the mixer, with its fades. It begins paused, and has the channel until it is over.
class Voice {
public:
    Voice(Mixer& mixer, Mixer::Clip clip, bool loop, float range);

    /// Fades last the given seconds; with 0 or less the change is immediate. A stop can only be hastened.
    void Resume(float fade);
    void Pause(float fade);
    void Stop(float fade);

    void SetVolume(float volume);
    void SetPlace(Vector3 fromListener);

    /// Moves the fade on, and notices the end of the sound.
    void Advance(float seconds);

    /// Neither paused nor stopped, nor on its way there.
    bool IsPlaying() const { return m_state == State::Playing; }
    bool IsOver() const { return m_state == State::Over; }

private:
    enum class State { Playing, Pausing, Paused, Stopping, Over };

    void FadeInto(State state, float seconds);
    void ApplyGain();

    Mixer* m_mixer;
    Mixer::Channel m_channel;
    State m_state = State::Paused;
    float m_volume = 1;
    float m_fade = 0;
    float m_fadeSecondsLeft = 0;
};

} // namespace Engine
