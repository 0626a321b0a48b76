#pragma once

#include "proto/Protobuf.h"

#include <google/protobuf/generated_enum_reflection.h>

#include <string>

namespace VEXA::Proto {

/// What the client calls a value of a generated enumeration, in scripts, data paths and sprite names: without the
/// enumeration's name in front, and in capitalised words. `ResType_PlayerData` is "PlayerData",
/// `ProductRefreshType_NONE` is "None" and `UITransition` is "Uitransition".
std::string MemberName(const pb::EnumValueDescriptor& value);

/// A number that has no member is written as the number.
std::string MemberName(const pb::EnumDescriptor& type, int number);

template <class Enum>
    requires pb::is_proto_enum<Enum>::value
std::string MemberName(Enum value) {
    return MemberName(*pb::GetEnumDescriptor<Enum>(), value);
}

} // namespace VEXA::Proto
