#pragma once

#include "engine/base/io/Bytes.h"

#include <vector>

namespace Engine {

/// A decoded sound.
struct Samples {
    int channels = 1;
    int rate = 0;

    /// The channels take turns.
    std::vector<std::int16_t> values;

    /// Reads a mono or stereo WAV or Ogg file where it lies. Throws an `Error` for anything else.
    static Samples Decode(ByteView file);
};

} // namespace Engine
