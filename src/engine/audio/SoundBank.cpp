#include "engine/audio/SoundBank.h"

#include "engine/audio/Samples.h"
#include "engine/audio/SoundBankFile.h"
#include "engine/base/Error.h"

#include <atomic>
#include <optional>
#include <thread>

namespace Engine {
namespace {

/// One sound of a bank, decoded or failed.
struct Decoded {
    std::optional<Samples> samples;
    std::exception_ptr failure;
};

/// The sounds of a bank do not depend on each other, so they are decoded side by side, a core to each.
std::vector<Decoded> DecodeAll(const std::vector<ByteView>& sounds) {
    std::vector<Decoded> decoded(sounds.size());
    std::atomic<std::size_t> next = 0;
    const auto work = [&] {
        for (std::size_t sound = next++; sound < sounds.size(); sound = next++) {
            try {
                decoded[sound].samples = Samples::Decode(sounds[sound]);
            } catch (...) {
                decoded[sound].failure = std::current_exception();
            }
        }
    };
    {
        const std::size_t cores = std::max(std::thread::hardware_concurrency(), 1u);
        std::vector<std::jthread> helpers(std::max<std::size_t>(std::min(sounds.size(), cores), 1) - 1);
        for (std::jthread& helper : helpers) helper = std::jthread(work);
        work();
    }
    return decoded;
}

} // namespace

SoundBank::SoundBank(ByteView bytes, Mixer* mixer) : m_clips(mixer) {
    const SoundBankFile file = SoundBankFile::Decode(bytes);
    for (const SoundEvent& event : file.events) m_events.emplace(event.name, event);
    if (!mixer) return;

    std::vector<ByteView> sounds;
    for (const auto& [name, sound] : file.sounds) sounds.push_back(sound);
    std::vector<Decoded> decoded = DecodeAll(sounds);

    // In the order of the names, so that the first bad sound is the one reported.
    for (auto one = decoded.begin(); const auto& [name, sound] : file.sounds) {
        try {
            if (one->failure) std::rethrow_exception(one->failure);
            m_clips.byName.emplace(name, mixer->AddClip(*one->samples));
        } catch (const Error& error) {
            throw Error("cannot use the sound '{}': {}", name, error.what());
        }
        (one++)->samples.reset();
    }
}

const SoundEvent* SoundBank::FindEvent(std::string_view name) const {
    const auto found = m_events.find(name);
    return found == m_events.end() ? nullptr : &found->second;
}

SoundBank::Clips::~Clips() {
    for (const auto& [name, clip] : byName) mixer->RemoveClip(clip);
}

} // namespace Engine
