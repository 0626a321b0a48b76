#pragma once

// The message library's classes, for headers that only name them.
namespace google::protobuf {
class Descriptor;
class EnumDescriptor;
class EnumValueDescriptor;
class FieldDescriptor;
class FileDescriptor;
class Message;
} // namespace google::protobuf

namespace VEXA::Proto {

namespace pb = google::protobuf;

/// How deep messages may nest: the library's limit for parsing, held wherever else a message is built.
inline constexpr int DeepestNesting = 100;

} // namespace VEXA::Proto
