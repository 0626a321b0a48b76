#pragma once

#include "engine/audio/SoundEvent.h"
#include "engine/base/io/Bytes.h"

#include <functional>
#include <map>

namespace Engine {

class Value;

/// The content of a sound bank, and its form as bytes.
///
///     "VXSB"  CRC-32 of the rest  the list of events (CBOR)  then the name and the bytes of each sound file
///
/// Every string follows its length; numbers are 32 bits little-endian.
struct SoundBankFile {
    std::vector<SoundEvent> events;

    /// By file name. These are views of the bytes that were decoded.
    std::map<std::string_view, ByteView> sounds;

    /// Makes a bank of an authored list of events and the files that it names. Throws for a faulty list.
    static Bytes Encode(const Value& eventList, const std::function<Bytes(const std::string& name)>& readSound);

    /// Throws an `Error` for anything that is not a whole, undamaged bank.
    static SoundBankFile Decode(ByteView bytes);
};

} // namespace Engine
