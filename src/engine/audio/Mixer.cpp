/*
 * Plays sounds through OpenAL on a fixed set of sources. `Open` makes the device and its context,
 * and the constructor creates all sources at once and keeps the idle ones in `m_free`. A channel
 * goes from `Take` through `Play` to `GiveBack`, which makes it idle again. Most calls name no
 * device and act on the current context, which is why there can be only one mixer at a time.
 */
#include "engine/audio/Mixer.h"

#include "engine/audio/Samples.h"
#include "engine/base/Error.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>
#include <AL/efx.h>

namespace Engine {
namespace {

ALuint IdOf(auto clipOrChannel) {
    return static_cast<ALuint>(clipOrChannel);
}

} // namespace

class Mixer::Device {
public:
    explicit Device(SoundOutput output)
        : isInMemory(output == SoundOutput::Memory),
          handle(isInMemory ? alcLoopbackOpenDeviceSOFT(nullptr) : alcOpenDevice(nullptr)) {
        // `context` stays null, which `Open` turns into no mixer.
        if (!handle) return;
        std::vector<ALCint> attributes{
            ALC_MONO_SOURCES, ChannelCount, ALC_HRTF_SOFT, ALC_FALSE, ALC_MAX_AUXILIARY_SENDS, 0};
        // A loopback device has no hardware to take a format from, so it must be told one;
        // `Render` relies on it being stereo floats.
        if (isInMemory)
            attributes.insert(attributes.end(), {ALC_FREQUENCY, SampleRate, ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
                                                 ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT});
        attributes.push_back(0);
        context = alcCreateContext(handle, attributes.data());
        alcMakeContextCurrent(context);
    }

    Device(const Device&) = delete;

    ~Device() {
        // The order matters: a context must not be current when it is destroyed, and must be gone
        // before its device is closed.
        alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        if (handle) alcCloseDevice(handle);
    }

    // Declared before `handle`, whose initializer reads it.
    const bool isInMemory;
    ALCdevice* const handle;
    ALCcontext* context = nullptr;
};

std::unique_ptr<Mixer> Mixer::Open(SoundOutput output) {
    if (output == SoundOutput::None) return nullptr;
    auto device = std::make_unique<Device>(output);
    return std::unique_ptr<Mixer>(device->context ? new Mixer(std::move(device)) : nullptr);
}

Mixer::Mixer(std::unique_ptr<Device> device) : m_device(std::move(device)) {
    // With the reference distance of 0 set below, the gain falls in a straight line from the
    // listener to the range: at a range of 20, a sound 5 away plays at 0.75, and from 20 on it is
    // silent.
    alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED);
    ALuint sources[ChannelCount]{};
    alGenSources(ChannelCount, sources);
    for (const ALuint source : sources) {
        // Positions count from the listener, as `SetPlace` gets them, so the listener itself never
        // moves.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(source, AL_REFERENCE_DISTANCE, 0);
        m_free.push_back(Channel{source});
    }
}

Mixer::~Mixer() {
    // Sources still taken go with the context, which `m_device` destroys after this body.
    for (const Channel channel : m_free) {
        const ALuint source = IdOf(channel);
        alDeleteSources(1, &source);
    }
}

Mixer::Clip Mixer::AddClip(const Samples& samples) {
    // Clears any older error, so that the check below sees only those of this call.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, samples.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.values.data(),
                 static_cast<ALsizei>(std::span(samples.values).size_bytes()), samples.rate);
    if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
        RemoveClip(Clip{buffer});
        throw Error("the device refuses it: {}", alGetString(error));
    }
    return Clip{buffer};
}

void Mixer::RemoveClip(Clip clip) {
    const ALuint buffer = IdOf(clip);
    alDeleteBuffers(1, &buffer);
}

// Gain and place are not reset, so they stay as the channel's last user left them until `SetGain`
// and `SetPlace` are called.
Mixer::Channel Mixer::Take(Clip clip, bool loop, float range) {
    const Channel channel = m_free.back();
    m_free.pop_back();
    const ALuint source = IdOf(channel);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(clip));
    alSourcei(source, AL_LOOPING, loop);
    alSourcei(source, AL_SOURCE_SPATIALIZE_SOFT, range > 0);
    alSourcef(source, AL_MAX_DISTANCE, range);
    return channel;
}

void Mixer::GiveBack(Channel channel) {
    // OpenAL refuses to change the buffer of a playing or paused source, so it is rewound first.
    // Taking the buffer off then lets the clip be removed.
    alSourceRewind(IdOf(channel));
    alSourcei(IdOf(channel), AL_BUFFER, 0);
    m_free.push_back(channel);
}

void Mixer::Play(Channel channel) {
    alSourcePlay(IdOf(channel));
}

void Mixer::Pause(Channel channel) {
    alSourcePause(IdOf(channel));
}

// A channel that waits for `Play` or is paused has not ended, and a looping one does not end by
// itself.
bool Mixer::HasEnded(Channel channel) const {
    ALint state = AL_STOPPED;
    alGetSourcei(IdOf(channel), AL_SOURCE_STATE, &state);
    return state == AL_STOPPED;
}

void Mixer::SetGain(Channel channel, float gain) {
    alSourcef(IdOf(channel), AL_GAIN, gain);
}

void Mixer::SetPlace(Channel channel, Vector3 fromListener) {
    // OpenAL's z points at the viewer.
    alSource3f(IdOf(channel), AL_POSITION, fromListener.x, fromListener.y, -fromListener.z);
}

void Mixer::SetMasterGain(float gain) {
    alListenerf(AL_GAIN, gain);
}

void Mixer::SetHalted(bool halted) {
    if (m_device->isInMemory) return; // it mixes only when asked to
    if (halted) alcDevicePauseSOFT(m_device->handle);
    else alcDeviceResumeSOFT(m_device->handle);
}

void Mixer::Render(std::span<float> out) {
    // OpenAL counts frames, not values: 960 floats are 480 frames, or 10 ms.
    alcRenderSamplesSOFT(m_device->handle, out.data(), static_cast<ALCsizei>(out.size() / 2));
}

} // namespace Engine
