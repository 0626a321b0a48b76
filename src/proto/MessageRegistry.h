#pragma once

#include "proto/Protobuf.h"

#include <memory>
#include <string_view>
#include <vector>

/// Every message and enumeration of the schema files by its full name ("VEXA.Proto.Kick", "ApiPlayerLogin.result"),
/// and neither the library's own nor the entries of maps. A file's descriptors are built when a name in it is first
/// asked for. Any thread may use these.
namespace VEXA::Proto::MessageRegistry {

const pb::Descriptor* FindMessage(std::string_view fullName);
const pb::EnumDescriptor* FindEnum(std::string_view fullName);

/// The empty message of a type, and a new one.
const pb::Message& Prototype(const pb::Descriptor& type);
std::unique_ptr<pb::Message> Create(const pb::Descriptor& type);

/// Builds the descriptors of every file, which takes some milliseconds.
const std::vector<const pb::FileDescriptor*>& Files();

} // namespace VEXA::Proto::MessageRegistry
