#pragma once

#include "proto/Protobuf.h"
#include "proto/WireReader.h"

#include <google/protobuf/descriptor.h>

#include <vector>

namespace VEXA::Proto {

/// What coding a message type needs of its descriptor, laid out for a quick walk.
struct MessageLayout {
    enum class Shape : std::uint8_t { Single, List, Map };

    struct Field {
        const pb::FieldDescriptor* descriptor;
        const char* name;
        std::uint32_t number;
        pb::FieldDescriptor::Type type;
        WireType wireType;
        Shape shape;
        bool canBeAbsent;
        const pb::OneofDescriptor* oneof;
        const MessageLayout* inner; ///< of a sub-message, or of a map's entry
    };

    /// Made on first use and kept for good.
    static const MessageLayout& Of(const pb::Descriptor& type);

    /// The two fields of a map's entry.
    const Field& Key() const { return fields[0]; }
    const Field& Mapped() const { return fields[1]; }

    /// By ascending number.
    std::vector<Field> fields;

    /// How many can be set at a time.
    int capacity = 0;
};

} // namespace VEXA::Proto
