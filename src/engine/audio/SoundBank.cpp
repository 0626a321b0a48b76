/*
 * Loads a bank into events by name and, given a mixer, one clip for each sound.
 */
#include "engine/audio/SoundBank.h"

#include "engine/audio/Samples.h"
#include "engine/audio/SoundBankFile.h"
#include "engine/base/Error.h"

namespace Engine {

SoundBank::SoundBank(ByteView bytes, Mixer* mixer) : m_clips(mixer) {
    const SoundBankFile file = SoundBankFile::Decode(bytes);
    for (const SoundEvent& event : file.events) m_events.emplace(event.name, event);
    // `FindEvent` still works without a mixer, but `ClipOf` then has no clips to find.
    if (!mixer) return;

    for (const auto& [name, sound] : file.sounds) {
        try {
            m_clips.byName.emplace(name, mixer->AddClip(Samples::Decode(sound)));
        } catch (const Error& error) {
            throw Error("cannot use the sound '{}': {}", name, error.what());
        }
    }
}

const SoundEvent* SoundBank::FindEvent(std::string_view name) const {
    const auto found = m_events.find(name);
    return found == m_events.end() ? nullptr : &found->second;
}

// Without a mixer `byName` is empty, so the null pointer is never used. A mixer must outlive the
// bank.
SoundBank::Clips::~Clips() {
    for (const auto& [name, clip] : byName) mixer->RemoveClip(clip);
}

} // namespace Engine
