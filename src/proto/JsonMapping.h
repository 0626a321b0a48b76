#pragma once

#include "proto/Protobuf.h"

#include <memory>
#include <string>
#include <string_view>

namespace Engine {
template <class T>
class Type;
}

// Messages in the standard JSON mapping. Failures throw an `Error`. Any thread may use these.
namespace VEXA::Proto {

/// Writes fields that hold their default too, under their lower camel case names, and enumerations by name.
class JsonFormatter {
public:
    std::string Format(const pb::Message& message) const;
};

/// Takes a field's declared name as well, and skips members that the message lacks.
class JsonParser {
public:
    std::shared_ptr<pb::Message> Parse(std::string_view json, const pb::Descriptor& descriptor) const;

    static void Describe(Engine::Type<JsonParser>& type);
};

} // namespace VEXA::Proto
