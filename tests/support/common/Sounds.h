#pragma once

#include "engine/base/io/Bytes.h"

#include <vector>

namespace Test {

class EngineRig;

/// A WAV file of a pure tone. A whole number of hertz makes a second of it loop without a click.
Engine::Bytes Tone(float hertz, float seconds = 1);

/// What the engine would have played. It needs `options.soundOutput = SoundOutput::Memory` before `Start`.
class Recording {
public:
    /// Runs one frame for the latest changes to settle, and records the frames of the next `seconds`.
    explicit Recording(EngineRig& rig, double seconds = 0.1);

    /// How strong that pitch is, where a `Tone` at full volume in the middle has 1.
    float Level(float hertz) const { return (LeftLevel(hertz) + RightLevel(hertz)) / 2; }
    float LeftLevel(float hertz) const { return LevelOf(0, hertz); }
    float RightLevel(float hertz) const { return LevelOf(1, hertz); }

    /// The multiples of 100 Hz up to 2,000 that can be heard.
    std::vector<int> Tones() const;

    bool IsSilent() const;

private:
    float LevelOf(std::size_t channel, float hertz) const;

    std::vector<float> m_mix;
};

} // namespace Test
