/*
 * Writes and reads sound banks: a magic, a checksum, the event list as CBOR, then names and sounds
 * in turn up to the end. Both directions pass the list through `ReadEvents`, so a bank is held to
 * the same rules when it is made and when it is loaded.
 */
#include "engine/audio/SoundBankFile.h"

#include "engine/base/Error.h"
#include "engine/base/io/Documents.h"
#include "engine/base/types/Fields.h"

#include <set>

namespace Engine {
namespace {

constexpr ByteView Magic = "VXSB";

// Events have nothing to refer to, so each reference comes out as null.
class NoReferences final : public DocumentReader::Resolver {
    Object* Resolve(std::string_view, const TypeInfo&) override { return nullptr; }
};

void Check(const SoundEvent& event) {
    if (event.name.empty()) throw Error("an event has no name");
    if (event.sound.empty()) throw Error("the event '{}' has no sound", event.name);
    // Counts the groups that are set. Both together give 2 and always fail; choices without a
    // group give 0 where 1 is needed.
    const int groups = !event.switchGroup.empty() + !event.stateGroup.empty();
    if (groups != (event.choices.empty() ? 0 : 1))
        throw Error("the event '{}' needs choices and either a switch or a state, or none of them", event.name);
    // Written as a negation so that NaN, for which every comparison is false, is refused too.
    if (!(event.volume >= 0 && event.volume <= 1)) throw Error("the volume of '{}' is not within 0 and 1", event.name);
    if (!(event.range >= 0)) throw Error("the range of '{}' is negative", event.name);
}

std::vector<SoundEvent> ReadEvents(const Value& list) {
    NoReferences resolver;
    std::vector<SoundEvent> events;
    DocumentReader(resolver, "events").Read(events, list);

    // The views point into `events`, which must not change while the set is in use.
    std::set<std::string_view> names;
    for (const SoundEvent& event : events) {
        Check(event);
        if (!names.insert(event.name).second) throw Error("there are two events named '{}'", event.name);
    }
    return events;
}

// A set, so a sound that several events share is stored once.
std::set<std::string> SoundsOf(const std::vector<SoundEvent>& events) {
    std::set<std::string> names;
    for (const SoundEvent& event : events) {
        names.insert(event.sound);
        for (const auto& [value, sound] : event.choices) names.insert(sound);
    }
    return names;
}

} // namespace

Bytes SoundBankFile::Encode(const Value& eventList, const std::function<Bytes(const std::string&)>& readSound) {
    Bytes body;
    AppendCounted(body, Documents::ToCbor(eventList));
    for (const std::string& name : SoundsOf(ReadEvents(eventList))) {
        AppendCounted(body, name);
        AppendCounted(body, readSound(name));
    }
    Bytes file(Magic);
    AppendLittleEndian(file, Crc32(body));
    return file + body;
}

SoundBankFile SoundBankFile::Decode(ByteView bytes) {
    if (!bytes.starts_with(Magic)) throw Error("this is no sound bank");
    ByteReader reader(bytes.substr(Magic.size()));
    const auto checksum = reader.TakeLittleEndian<std::uint32_t>();
    // The sum covers all that follows, so even bytes added at the end are noticed.
    if (Crc32(reader.Rest()) != checksum) throw Error("the bank is damaged: its checksum does not match");

    SoundBankFile file{ReadEvents(Documents::FromCbor(reader.TakeCounted()))};
    while (!reader.AtEnd()) {
        const std::string_view name = reader.TakeCounted();
        // If a name comes twice, the later sound wins.
        file.sounds[name] = reader.TakeCounted();
    }
    // `SoundBank::ClipOf` counts on this: each sound that an event or a choice names is there.
    for (const std::string& name : SoundsOf(file.events))
        if (!file.sounds.contains(name)) throw Error("the bank lacks the sound '{}'", name);
    return file;
}

} // namespace Engine
