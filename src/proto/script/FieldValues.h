#pragma once

#include "engine/base/types/Value.h"
#include "proto/Protobuf.h"

#include <variant>

// Values on their way into and out of the fields of a message. What does not fit throws an `Error` that names the
// field. A `depth` counts the messages above the one that is being written.
namespace VEXA::Proto {

/// The index of a field that is no list.
inline constexpr int Singular = -1;

/// A value that fits a field which holds no message. The text stays the value's.
struct Scalar {
    std::int64_t integer = 0; ///< booleans and enumerations too
    double real = 0;
    std::string_view text;
};

/// One value for a field, a list or a map, converted and ready to be stored.
struct Element {
    Scalar scalar;
    std::shared_ptr<pb::Message> message;
};

using MapKey = std::variant<std::int64_t, std::string>;

Scalar ToScalar(const pb::FieldDescriptor& field, const Engine::Value& value);
Element ToElement(const pb::FieldDescriptor& field, const Engine::Value& value, int depth);
MapKey ToMapKey(const pb::FieldDescriptor& map, const Engine::Value& key);

Engine::Value GetScalar(const pb::Message& message, const pb::FieldDescriptor& field, int index = Singular);
MapKey KeyOf(const pb::Message& entry);

/// The index of the map's entry for `key`, or -1. The search starts at `hint`.
int FindEntry(const pb::Message& message, const pb::FieldDescriptor& map, const MapKey& key, int hint);

/// An index just past the end of a list appends.
void Store(pb::Message& message, const pb::FieldDescriptor& field, int index, const Element& element);

/// Appends an entry for a key that the map does not have yet, and returns it.
pb::Message& AddEntry(pb::Message& message, const pb::FieldDescriptor& map, const Engine::Value& key);

/// Fills an empty field, be it a list or a map.
void FillField(pb::Message& message, const pb::FieldDescriptor& field, const Engine::Value& value, int depth);

/// A new message from one of its type or from a table of its fields; none for any other value.
std::unique_ptr<pb::Message> TryBuildMessage(const pb::Descriptor& type, const Engine::Value& value, int depth);

std::unique_ptr<pb::Message> CopyOf(const pb::Message& message);

/// Throws when `message` would reach too deep below `depth` others.
void CheckNesting(const pb::Message& message, int depth);

[[noreturn]] void ThrowMisfit(const pb::FieldDescriptor& field, std::string_view expected, const Engine::Value& value);
[[noreturn]] void ThrowTooDeep(const pb::FieldDescriptor& field);
[[noreturn]] void ThrowRivals(const pb::FieldDescriptor& first, const pb::FieldDescriptor& second);

} // namespace VEXA::Proto
