#include "proto/MessageParser.h"

#include "engine/base/Error.h"
#include "proto/MessageRegistry.h"
#include "proto/WireReader.h"

#include <google/protobuf/message.h>

#include <climits>

namespace VEXA::Proto {
namespace {

using namespace Engine;

/// How many levels down an error message follows a fault.
constexpr int LongestFaultPath = 8;

bool TryParse(pb::Message& message, ByteView bytes) {
    const pb::LogSilencer silencer; // the failure is reported once, by us
    return bytes.size() <= INT_MAX && message.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()));
}

/// The first field that does not parse.
struct Fault {
    std::size_t offset = 0;
    WireField field;
    bool isWhole = false; ///< all of it is there, so the fault lies within
};

std::optional<Fault> FindFault(const pb::Descriptor& type, ByteView bytes) {
    const auto scratch = MessageRegistry::Create(type);
    for (WireReader reader(bytes); !reader.AtEnd();) {
        const ByteView rest = reader.Rest();
        Fault fault{bytes.size() - rest.size()};
        fault.isWhole = reader.ReadField(fault.field);
        if (!fault.isWhole || !TryParse(*scratch, rest.substr(0, rest.size() - reader.Rest().size()))) return fault;
    }
    return std::nullopt;
}

/// Unlike `Clear`, which keeps the memory of strings and lists for their next use.
void LetGo(pb::Message& message) {
    const std::unique_ptr<pb::Message> empty(message.New());
    message.GetReflection()->Swap(&message, empty.get());
}

/// ".profile.name is not valid UTF-8"
std::string Explain(const pb::Descriptor& type, const std::optional<Fault>& fault, int levelsLeft) {
    if (!fault || levelsLeft == 0) return " is malformed or nested too deeply";
    const pb::FieldDescriptor* field = type.FindFieldByNumber(static_cast<int>(fault->field.number));
    if (!field) return fmt::format(" is cut short or malformed at byte {}", fault->offset);

    const std::string step = '.' + field->name();
    if (fault->isWhole && field->type() == pb::FieldDescriptor::TYPE_STRING) return step + " is not valid UTF-8";
    const pb::Descriptor* inner = fault->isWhole ? field->message_type() : nullptr;
    if (!inner) return step + " is cut short or malformed";
    return step + Explain(*inner, FindFault(*inner, fault->field.bytes), levelsLeft - 1);
}

} // namespace

void ParseMessage(pb::Message& message, ByteView bytes) {
    if (TryParse(message, bytes)) return;

    // The library leaves rubbish in the field that failed, which can be nearly as large as the bytes. It goes before
    // the search for the fault, which holds a field at a time, and the fields ahead of the fault are read again only
    // once that is over; so bad bytes take no more memory than good ones.
    LetGo(message);
    const pb::Descriptor& type = *message.GetDescriptor();
    const std::optional<Fault> fault = FindFault(type, bytes);
    const std::string explanation = Explain(type, fault, LongestFaultPath);
    if (!fault || !TryParse(message, bytes.substr(0, fault->offset))) message.Clear();
    throw Error(type.full_name() + explanation);
}

} // namespace VEXA::Proto
