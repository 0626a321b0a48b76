/*
 * Runs a voice as a small state machine. Resuming, pausing and stopping go through `FadeInto`,
 * which sets the new state and the time left, and `Advance` then moves the gain towards 1 when
 * playing and towards 0 otherwise. When the fade arrives, the channel is paused or given back; a
 * voice that is over no longer touches the mixer.
 */
#include "engine/audio/Voice.h"

#include <algorithm>
#include <utility>

namespace Engine {
namespace {

// Keeps a fade of "infinity" from becoming a sound that can never end.
constexpr float LongestFade = 3600;

} // namespace

Voice::Voice(Mixer& mixer, Mixer::Clip clip, bool loop, float range)
    : m_mixer(&mixer), m_channel(mixer.Take(clip, loop, range)) {}

void Voice::Resume(float fade) {
    if (m_state != State::Paused && m_state != State::Pausing) return;
    const bool wasPaused = m_state == State::Paused;
    FadeInto(State::Playing, fade);
    // A voice that was still pausing has a running channel and needs no start. The fade may also
    // have found the sound ended and given its channel back.
    if (wasPaused && !IsOver()) m_mixer->Play(m_channel);
}

void Voice::Pause(float fade) {
    if (m_state == State::Playing || m_state == State::Pausing) FadeInto(State::Pausing, fade);
}

void Voice::Stop(float fade) {
    if (IsOver() || (m_state == State::Stopping && fade >= m_fadeSecondsLeft)) return;
    FadeInto(State::Stopping, m_state == State::Paused ? 0 : fade);
}

void Voice::SetVolume(float volume) {
    if (std::exchange(m_volume, volume) != volume && !IsOver()) ApplyGain();
}

void Voice::SetPlace(Vector3 fromListener) {
    if (!IsOver()) m_mixer->SetPlace(m_channel, fromListener);
}

void Voice::Advance(float seconds) {
    if (m_state == State::Paused || IsOver()) return;

    const float target = IsPlaying() ? 1 : 0;
    const bool arrives = seconds >= m_fadeSecondsLeft;
    // Stopping from 1 within 0.5 seconds, a step of 0.1 gives 0.8 with 0.4 left, and the next
    // gives 0.6. The time left is above 0 here, so the division holds.
    const float fade = arrives ? target : Lerp(m_fade, target, seconds / m_fadeSecondsLeft);
    m_fadeSecondsLeft = arrives ? 0 : m_fadeSecondsLeft - seconds;
    if (std::exchange(m_fade, fade) != fade) ApplyGain();

    if (m_mixer->HasEnded(m_channel) || (arrives && m_state == State::Stopping)) {
        m_mixer->GiveBack(m_channel);
        m_state = State::Over;
    } else if (arrives && m_state == State::Pausing) {
        m_mixer->Pause(m_channel);
        m_state = State::Paused;
    }
}

void Voice::FadeInto(State state, float seconds) {
    m_state = state;
    m_fadeSecondsLeft = seconds > 0 ? std::min(seconds, LongestFade) : 0;
    ApplyGain();
    // Completes a fade of 0 at once, instead of at the next frame.
    Advance(0);
}

void Voice::ApplyGain() {
    m_mixer->SetGain(m_channel, m_volume * m_fade);
}

} // namespace Engine
