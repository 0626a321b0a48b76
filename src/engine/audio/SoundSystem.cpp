/*
 * Turns each posted event into an entry of `m_playing`, which joins a voice to the bank, event and
 * emitter that it came from. At the end of a frame `Run` advances the entries: loops change over
 * to newly chosen sounds, volumes and places follow living emitters, fades move on and ended
 * voices are dropped, all before a mix to memory. Entries exist only while there is a mixer;
 * without one, a post still finds its event and gives an id.
 */
#include "engine/audio/SoundSystem.h"

#include "engine/audio/SoundListener.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace Engine {
namespace {

constexpr float CrossFade = 0.5f;
constexpr float OrphanFade = 0.1f;
constexpr float LongestMix = 1; // a stall is not played back

} // namespace

SoundSystem& SoundSystem::Get() {
    auto* system = Services::Find<SoundSystem>();
    if (!system) throw Error("the application is not running");
    return *system;
}

void SoundSystem::OpenDevice() {
    if (m_mixer || m_output == SoundOutput::None) return;
    m_mixer = Mixer::Open(m_output);
    if (!m_mixer) {
        Log::Warning("There is no sound device; going on in silence.");
        // Remembered as `None`, so that later calls do not try for a device again.
        m_output = SoundOutput::None;
        return;
    }
    // `MakeRoom` keeps the list within this capacity, so adding an entry never moves the others.
    m_playing.reserve(Mixer::ChannelCount);
    // A suspension asked for before there was a mixer takes effect here.
    ApplySuspension();
}

SoundBankId SoundSystem::LoadBank(ByteView bytes) {
    OpenDevice();
    return m_banks.try_emplace(++m_lastBankId, bytes, m_mixer.get()).first->first;
}

void SoundSystem::StopWhere(const auto& matches) {
    for (Playing& playing : m_playing)
        if (matches(playing)) playing.voice.Stop(0);
    ForgetEnded();
}

bool SoundSystem::UnloadBank(SoundBankId bank) {
    const auto found = m_banks.find(bank);
    if (found == m_banks.end()) return false;
    // Entries point into the bank and its events, so they have to be gone before the bank is
    // erased.
    StopWhere([&](const Playing& playing) { return playing.bank == &found->second; });
    m_banks.erase(found);
    return true;
}

PlayingId SoundSystem::Post(std::string_view event, const SceneObject& emitter) {
    for (const auto& [bankId, bank] : m_banks) {
        const SoundEvent* found = bank.FindEvent(event);
        if (!found) continue;
        const PlayingId id = ++m_lastPlayingId;
        // Without a mixer the post counts as done though nothing starts. If loops hold every
        // channel, the id is spent and 0 is returned.
        return !m_mixer || Start(id, bank, *found, emitter, 0) ? id : 0;
    }
    Log::Warning(fmt::format("No loaded sound bank has the event '{}'.", event));
    return 0;
}

void SoundSystem::StopSound(PlayingId id, float fade) {
    for (Playing& playing : m_playing)
        if (playing.id == id) playing.voice.Stop(fade);
}

void SoundSystem::PauseSound(PlayingId id, float fade) {
    for (Playing& playing : m_playing)
        if (playing.id == id) playing.voice.Pause(fade);
}

void SoundSystem::ResumeSound(PlayingId id, float fade) {
    for (Playing& playing : m_playing)
        if (playing.id == id) playing.voice.Resume(fade);
}

void SoundSystem::StopAllOn(const SceneObject& emitter) {
    StopWhere([&](const Playing& playing) { return playing.emitter == &emitter; });
}

void SoundSystem::StopAll() {
    StopWhere([](const Playing&) { return true; });
}

void SoundSystem::Suspend(bool keepRendering) {
    m_isSuspended = true;
    m_isHalted = !keepRendering;
    ApplySuspension();
}

void SoundSystem::Wake() {
    m_isSuspended = m_isHalted = false;
    ApplySuspension();
}

void SoundSystem::Run(FramePhase phase) {
    if (phase != FramePhase::EndOfFrame) return;
    Advance(m_isHalted ? 0 : Time::UnscaledDeltaTime());
    m_controls.ForgetDestroyedEmitters();
    if (m_mixer && m_output == SoundOutput::Memory) MixFrame();
}

bool SoundSystem::Start(PlayingId id, const SoundBank& bank, const SoundEvent& event, Handle<SceneObject> emitter,
                        float fade) {
    if (!MakeRoom()) return false;
    // The result refers to a string inside the event, so the entry may keep its address for as
    // long as the bank is loaded.
    const std::string& sound = m_controls.SoundOf(event, emitter);
    m_playing.push_back({id, &bank, &event, emitter, &sound, {*m_mixer, bank.ClipOf(sound), event.loop, event.range}});
    // The voice begins paused, so its volume and place are set before it can be heard.
    FollowEmitter(m_playing.back());
    m_playing.back().voice.Resume(fade);
    return true;
}

bool SoundSystem::MakeRoom() {
    ForgetEnded();
    if (m_playing.size() < Mixer::ChannelCount) return true;
    // New entries go to the back and erasing keeps the order, so the first match is the oldest.
    const auto victim = std::ranges::find_if(m_playing, [](const Playing& playing) { return !playing.event->loop; });
    if (victim == m_playing.end()) return false;
    // A voice has no destructor that returns its channel; stopping it with 0 gives the channel
    // back at once.
    victim->voice.Stop(0);
    m_playing.erase(victim);
    return true;
}

void SoundSystem::ForgetEnded() {
    std::erase_if(m_playing, [](const Playing& playing) { return playing.voice.IsOver(); });
}

void SoundSystem::Advance(float seconds) {
    FollowChoices();
    for (Playing& playing : m_playing) {
        // A destroyed emitter cannot be followed, so its other sounds keep their last volume and
        // place. The stop of a loop is repeated each frame, but the voice ignores it unless it
        // would shorten the fade.
        if (playing.emitter) FollowEmitter(playing);
        else if (playing.event->loop) playing.voice.Stop(OrphanFade);
        playing.voice.Advance(seconds);
    }
    ForgetEnded();
}

void SoundSystem::FollowChoices() {
    // A paused loop is passed over here and changes its sound only after it has been resumed.
    const auto isOutdated = [this](const Playing& playing) {
        return playing.event->loop && playing.voice.IsPlaying() && playing.emitter &&
               *playing.sound != m_controls.SoundOf(*playing.event, playing.emitter);
    };
    // Searched anew each time, since making room moves the others.
    while (std::ranges::any_of(m_playing, isOutdated) && MakeRoom()) {
        Playing& outdated = *std::ranges::find_if(m_playing, isOutdated);
        // Once stopping, the old voice no longer counts as playing, so each pass leaves one
        // outdated loop fewer and the search comes to an end.
        outdated.voice.Stop(CrossFade);
        Start(outdated.id, *outdated.bank, *outdated.event, outdated.emitter, CrossFade);
    }
}

void SoundSystem::FollowEmitter(Playing& playing) const {
    playing.voice.SetVolume(m_controls.VolumeOf(*playing.event, playing.emitter));
    if (playing.event->range == 0) return;
    const Vector3 place = playing.emitter->GetTransform().Position();
    // Only positions count here: an emitter at x = 3 and a listener at x = 1 give an offset of 2.
    // Without a listener the offset is zero.
    playing.voice.SetPlace(m_listeners.empty() ? Vector3{} : place - m_listeners.back()->GetTransform().Position());
}

void SoundSystem::MixFrame() {
    const float seconds = std::min(Time::UnscaledDeltaTime(), LongestMix);
    // Two floats for each moment, left and right: at a rate of 48000, a frame of 1/60 second would
    // take 1600. Filling with zeros leaves silence of the right length when halted.
    m_lastMix.assign(2 * static_cast<std::size_t>(std::lround(seconds * Mixer::SampleRate)), 0);
    if (!m_isHalted && !m_lastMix.empty()) m_mixer->Render(m_lastMix);
}

void SoundSystem::ApplySuspension() {
    if (!m_mixer) return;
    m_mixer->SetMasterGain(m_isSuspended ? 0 : 1);
    m_mixer->SetHalted(m_isHalted);
}

} // namespace Engine
