#pragma once

#include "engine/base/types/Convert.h"
#include "proto/Protobuf.h"

#include <google/protobuf/generated_enum_reflection.h>

// Include this wherever a generated message or enumeration is bound or becomes a `Value`. `M` is a generated class
// or `google::protobuf::Message`.
//
//                        to a script                     from a script
//   shared_ptr<M>        the message itself              the message itself; a copy of a sub-message or a read-only one
//   shared_ptr<const M>  the message itself, read-only   the message itself; a copy of a sub-message
//   M, const M&          a copy                          a copy; `const Message&` is lent
//   const M*             a copy                          lent
//   enumerations         integers                        integers, or a member's name
//
// What is lent lasts until the call returns or runs a script. Where a generated class is copied or shared, a table of
// fields will do as well; a field that does not fit then throws an `Error` that names it. Keep no pointer into a
// message that scripts can change.

namespace VEXA::Proto {

template <class T>
concept MessageClass = std::is_class_v<T> && std::is_convertible_v<T*, const pb::Message*>;

template <class T>
concept GeneratedEnum = Engine::Enumeration<T> && pb::is_proto_enum<T>::value;

// A `type` of none stands for any message.
namespace Detail {
std::string NameOf(const pb::Descriptor* type);
std::string NameOf(const pb::EnumDescriptor& type);
Engine::Value WriteCopy(const pb::Message& message);
Engine::Value WriteShared(std::shared_ptr<const pb::Message> message, bool isReadOnly);
const pb::Message* Borrow(const Engine::Value& value, const pb::Descriptor* type);
bool ReadCopy(const Engine::Value& value, pb::Message& out);
std::shared_ptr<pb::Message> ReadShared(const Engine::Value& value, const pb::Descriptor* type, bool isReadOnly);
bool ReadEnum(const Engine::Value& value, const pb::EnumDescriptor& type, int& out);

template <class M>
const pb::Descriptor* DescriptorOf() {
    if constexpr (std::same_as<M, pb::Message>) return nullptr;
    else return M::descriptor();
}
} // namespace Detail

} // namespace VEXA::Proto

namespace Engine {

template <VEXA::Proto::MessageClass M>
struct Convert<M> {
    static std::string Name() { return VEXA::Proto::Detail::NameOf(Descriptor()); }
    static Value Write(const M& message) { return VEXA::Proto::Detail::WriteCopy(message); }

    static bool Read(const Value& value, M& out)
        requires(!std::same_as<M, google::protobuf::Message>)
    {
        return VEXA::Proto::Detail::ReadCopy(value, out);
    }

    template <class Held>
    static Value WriteShared(const std::shared_ptr<Held>& message) {
        return VEXA::Proto::Detail::WriteShared(message, std::is_const_v<Held>);
    }

    template <class Held>
    static bool ReadShared(const Value& value, std::shared_ptr<Held>& out) {
        out = std::static_pointer_cast<M>(VEXA::Proto::Detail::ReadShared(value, Descriptor(), std::is_const_v<Held>));
        return out != nullptr;
    }

    static const google::protobuf::Descriptor* Descriptor() { return VEXA::Proto::Detail::DescriptorOf<M>(); }
};

template <VEXA::Proto::MessageClass M>
struct Convert<const M*> {
    static std::string Name() { return Convert<M>::Name(); }
    static Value Write(const M* message) { return message ? Convert<M>::Write(*message) : Value(); }
    static bool Read(const Value& value, const M*& out) {
        out = static_cast<const M*>(VEXA::Proto::Detail::Borrow(value, Convert<M>::Descriptor()));
        return out || value.IsNone();
    }
};

template <VEXA::Proto::GeneratedEnum Enum>
struct Convert<Enum> {
    static std::string Name() { return VEXA::Proto::Detail::NameOf(*google::protobuf::GetEnumDescriptor<Enum>()); }
    static Value Write(Enum value) { return Value::Integer(value); }
    static bool Read(const Value& value, Enum& out) {
        int number = 0;
        const bool fits = VEXA::Proto::Detail::ReadEnum(value, *google::protobuf::GetEnumDescriptor<Enum>(), number);
        out = static_cast<Enum>(number);
        return fits;
    }
};

} // namespace Engine
