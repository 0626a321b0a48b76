#pragma once

#include <string>

namespace google::protobuf {
class FileDescriptor;
}

/// The C++ text of a schema file's mirrors: for each message a plain class named "UP_" and the message's name, with
/// engine vectors, `Fixed64` and other mirrors in place of the wire's forms, and for each enumeration an `enum class`.
/// What a mirror cannot hold, such as a map, throws.
namespace Mirrors {

/// True when the file's options ask for mirrors.
bool AreWanted(const google::protobuf::FileDescriptor& file);

/// "actor_logic" for "actor_logic.proto".
std::string StemOf(const google::protobuf::FileDescriptor& file);

std::string WriteHeader(const google::protobuf::FileDescriptor& file);
std::string WriteSource(const google::protobuf::FileDescriptor& file);

} // namespace Mirrors
