#pragma once

#include "engine/audio/Mixer.h"
#include "engine/audio/SoundEvent.h"
#include "engine/base/io/Bytes.h"

#include <map>

namespace Engine {

/// A loaded bank: its events, and its sounds decoded once and held by the mixer.
class SoundBank {
public:
    /// The bytes are not needed afterwards. Without a mixer no sound is decoded. Throws for a damaged bank.
    SoundBank(ByteView bytes, Mixer* mixer);

    const SoundEvent* FindEvent(std::string_view name) const;

    /// The clip of a sound that one of the events names.
    Mixer::Clip ClipOf(const std::string& sound) const { return m_clips.byName.at(sound); }

private:
    /// A member of its own, so that a constructor which fails half way gives back what it has loaded.
    struct Clips {
        explicit Clips(Mixer* holder) : mixer(holder) {}
        Clips(const Clips&) = delete;
        ~Clips();

        Mixer* mixer;
        std::map<std::string, Mixer::Clip> byName;
    };

    std::map<std::string, SoundEvent, std::less<>> m_events;
    Clips m_clips;
};

} // namespace Engine
