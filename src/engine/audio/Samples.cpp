#include "engine/audio/Samples.h"

#include "engine/base/Error.h"
#include "engine/base/Math.h"

#include <sndfile.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace Engine {
namespace {

// Some twenty minutes of stereo. A header may claim anything, so the limit holds for what really comes out.
constexpr std::size_t MostValues = std::size_t{128} << 20;
constexpr float FullScale = 32767;

/// Presents bytes in memory to the decoder as a file.
struct MemoryFile {
    ByteView bytes;
    sf_count_t place = 0;

    static MemoryFile& Of(void* self) { return *static_cast<MemoryFile*>(self); }
    static sf_count_t Length(void* self) { return std::ssize(Of(self).bytes); }
    static sf_count_t Tell(void* self) { return Of(self).place; }

    static sf_count_t Seek(sf_count_t offset, int whence, void* self) {
        const sf_count_t from = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? Tell(self) : Length(self);
        return Of(self).place = from + Clamp(offset, -from, Length(self) - from);
    }

    static sf_count_t Read(void* out, sf_count_t count, void* self) {
        MemoryFile& file = Of(self);
        const auto copied = static_cast<sf_count_t>(file.bytes.copy(
            static_cast<char*>(out), static_cast<std::size_t>(count), static_cast<std::size_t>(file.place)));
        file.place += copied;
        return copied;
    }
};

} // namespace

Samples Samples::Decode(ByteView file) {
    // The library knows many more formats, whose parsers have no business with downloaded bytes.
    if (!file.starts_with("RIFF") && !file.starts_with("OggS")) throw Error("this is neither a WAV nor an Ogg file");

    MemoryFile memory{file};
    SF_VIRTUAL_IO access{MemoryFile::Length, MemoryFile::Seek, MemoryFile::Read, nullptr, MemoryFile::Tell};
    SF_INFO format{};
    const std::unique_ptr<SNDFILE, decltype(&sf_close)> decoder(sf_open_virtual(&access, SFM_READ, &format, &memory),
                                                                sf_close);
    if (!decoder) throw Error(sf_strerror(nullptr));
    if (format.channels > 2) throw Error("it has {} channels, and only mono and stereo are played", format.channels);

    // Read as floats: a lossy file may overshoot full scale, which the library's own conversion would wrap around.
    Samples samples{format.channels, format.samplerate};
    float block[4096];
    while (const sf_count_t count = sf_read_float(decoder.get(), block, std::size(block))) {
        if (samples.values.size() > MostValues) throw Error("it is too long");
        std::transform(block, block + count, std::back_inserter(samples.values), [](float value) {
            return static_cast<std::int16_t>(ToInt(Clamp(value, -1.0f, 1.0f) * FullScale));
        });
    }
    if (samples.values.empty()) throw Error("it is empty");
    return samples;
}

} // namespace Engine
