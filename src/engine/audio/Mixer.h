#pragma once

#include "engine/audio/SoundOutput.h"
#include "engine/base/Math.h"

#include <memory>
#include <span>
#include <vector>

namespace Engine {

struct Samples;

/// An open sound device: all that the engine asks of OpenAL. There is one at a time.
class Mixer {
public:
    /// Of the mix in memory, which is stereo.
    static constexpr int SampleRate = 48'000;
    static constexpr int ChannelCount = 128;

    /// A sound that the device holds, and one of the places in which it plays them.
    enum class Clip : unsigned {};
    enum class Channel : unsigned {};

    /// None when there is no such device.
    static std::unique_ptr<Mixer> Open(SoundOutput output);

    Mixer(const Mixer&) = delete;
    ~Mixer();

    /// Throws when the device cannot take the sound. A clip may be removed only when no channel has it.
    Clip AddClip(const Samples& samples);
    void RemoveClip(Clip clip);

    /// Takes a channel for the clip, which waits for `Play`. With a `range` above 0 it is heard from its place.
    /// The caller sees to it that no more than `ChannelCount` are taken.
    Channel Take(Clip clip, bool loop, float range);
    void GiveBack(Channel channel);

    void Play(Channel channel);
    void Pause(Channel channel);
    bool HasEnded(Channel channel) const;
    void SetGain(Channel channel, float gain);
    void SetPlace(Channel channel, Vector3 fromListener);

    void SetMasterGain(float gain);

    /// A halted device mixes nothing, and its sounds stand still.
    void SetHalted(bool halted);

    /// For the output to memory: fills `out` with what comes next, left and right taking turns.
    void Render(std::span<float> out);

private:
    class Device;

    explicit Mixer(std::unique_ptr<Device> device);

    std::unique_ptr<Device> m_device;
    std::vector<Channel> m_free;
};

} // namespace Engine
