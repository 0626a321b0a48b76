#include "support/common/Sounds.h"

#include "engine/audio/SoundSystem.h"
#include "support/common/EngineRig.h"

#include <complex>
#include <numbers>

namespace Test {
namespace {

using namespace Engine;

constexpr std::uint32_t ToneRate = 22'050;
constexpr double ToneAmplitude = 0.25;
constexpr double GainInTheMiddle = 0.5957; // what the mixer gives each side of a mono sound
constexpr float Audible = 0.05f;

double PhaseAt(std::size_t sample, float hertz, double rate) {
    return 2 * std::numbers::pi * hertz * static_cast<double>(sample) / rate;
}

} // namespace

Bytes Tone(float hertz, float seconds) {
    Bytes samples;
    for (std::size_t i = 0; i < static_cast<std::size_t>(seconds * ToneRate); ++i) {
        const long value = std::lround(std::sin(PhaseAt(i, hertz, ToneRate)) * ToneAmplitude * 32767);
        AppendLittleEndian(samples, static_cast<std::uint16_t>(value));
    }
    Bytes format;
    // Whole numbers and one channel; samples and bytes a second; two bytes and 16 bits a sample.
    for (const std::uint32_t field : {1u | 1u << 16, ToneRate, 2 * ToneRate, 2u | 16u << 16})
        AppendLittleEndian(format, field);

    Bytes wave = "WAVEfmt ";
    AppendCounted(wave, format);
    AppendCounted(wave += "data", samples);
    Bytes file = "RIFF";
    AppendCounted(file, wave);
    return file;
}

Recording::Recording(EngineRig& rig, double seconds) {
    rig.Frames();
    for (auto frames = std::lround(std::chrono::duration<double>(seconds) / rig.FrameLength); frames > 0; --frames) {
        rig.Frames();
        const auto mix = SoundSystem::Get().LastMix();
        m_mix.insert(m_mix.end(), mix.begin(), mix.end());
    }
    if (m_mix.empty()) throw std::logic_error("nothing is being mixed into memory");
}

std::vector<int> Recording::Tones() const {
    std::vector<int> tones;
    for (int hertz = 100; hertz <= 2000; hertz += 100)
        if (Level(static_cast<float>(hertz)) > Audible) tones.push_back(hertz);
    return tones;
}

bool Recording::IsSilent() const {
    return std::ranges::all_of(m_mix, [](float value) { return std::abs(value) < 1e-4f; });
}

float Recording::LevelOf(std::size_t channel, float hertz) const {
    const std::size_t count = m_mix.size() / 2;
    std::complex<double> sum;
    for (std::size_t i = 0; i < count; ++i)
        sum += std::polar(1.0, PhaseAt(i, hertz, Mixer::SampleRate)) * double{m_mix[2 * i + channel]};
    return static_cast<float>(2 * std::abs(sum) / static_cast<double>(count) / (ToneAmplitude * GainInTheMiddle));
}

} // namespace Test
