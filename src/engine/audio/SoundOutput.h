#pragma once

namespace Engine {

/// Where the mixed sound goes.
enum class SoundOutput {
    None,     ///< nothing is decoded or mixed, and no device is opened; everything else works as usual
    Speakers, ///< the default device, or `None` when there is none
    Memory,   ///< each frame mixes its own length of sound, for whoever wants to look at it
};

} // namespace Engine
