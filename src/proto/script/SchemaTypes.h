#pragma once

#include "proto/Protobuf.h"

namespace Engine {
class TypeInfo;
}

/// The schemas' messages and enumerations as the type registry and the scripts see them, each described from its
/// descriptor when it is first met. `Host.PlayerInfo()` makes an empty message, and `Host.Profile { name = "Ada" }`
/// or `Host.Profile(other)` a filled one; `Host.ResType.PlayerData` is a number.
namespace VEXA::Proto::SchemaTypes {

/// Its instances are `MessageRef`s.
const Engine::TypeInfo& Of(const pb::Descriptor& message);
const Engine::TypeInfo& Of(const pb::EnumDescriptor& enumeration);

} // namespace VEXA::Proto::SchemaTypes
