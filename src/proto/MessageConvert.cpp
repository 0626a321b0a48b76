/*
 * Does the work behind the Convert templates without depending on the generated class, using
 * descriptors and reflection instead. Messages go out to scripts wrapped in a MessageRef, and come
 * back lent, shared, or built anew from a value such as a table of fields.
 */
#include "proto/MessageConvert.h"

#include "engine/base/types/TypeInfo.h"
#include "proto/script/FieldValues.h"
#include "proto/script/MessageRef.h"
#include "proto/script/SchemaTypes.h"

#include <google/protobuf/message.h>

namespace VEXA::Proto::Detail {

using Engine::Value;

std::string NameOf(const pb::Descriptor* type) {
    return type ? type->full_name() : "message";
}

std::string NameOf(const pb::EnumDescriptor& type) {
    return type.full_name();
}

Value WriteCopy(const pb::Message& message) {
    return MessageRef::Share(CopyOf(message), false);
}

// The const is cast away only to fit MessageRef; the isReadOnly flag carries the restriction from
// here on.
Value WriteShared(std::shared_ptr<const pb::Message> message, bool isReadOnly) {
    return message ? MessageRef::Share(std::const_pointer_cast<pb::Message>(message), isReadOnly) : Value();
}

const pb::Message* Borrow(const Value& value, const pb::Descriptor* type) {
    const auto* message = value.Instance<const pb::Message>();
    return message && (!type || message->GetDescriptor() == type) ? message : nullptr;
}

bool ReadCopy(const Value& value, pb::Message& out) {
    const auto message = TryBuildMessage(*out.GetDescriptor(), value, 0);
    // Swapping takes over the built content without a second copy, and `out` stays as it was when
    // the value does not fit.
    if (message) out.GetReflection()->Swap(&out, message.get());
    return message != nullptr;
}

std::shared_ptr<pb::Message> ReadShared(const Value& value, const pb::Descriptor* type, bool isReadOnly) {
    if (!Borrow(value, type)) return type ? TryBuildMessage(*type, value, 0) : nullptr;
    const MessageRef& ref = *value.Instance<MessageRef>();
    // The message itself is shared only if the reference has a root and no read-only message would
    // reach a caller who may change it. Otherwise the caller gets a copy.
    if (ref.Root() && (isReadOnly || !ref.IsReadOnly())) return ref.Root();
    return CopyOf(ref.Read());
}

bool ReadEnum(const Value& value, const pb::EnumDescriptor& type, int& out) {
    if (!value.IsText()) return value.Read(out);
    // The names that scripts see are tried first, then the names as the schema declares them.
    if (const std::int64_t* number = SchemaTypes::Of(type).Enumerators().Find(value.AsText())) {
        out = static_cast<int>(*number);
        return true;
    }
    const pb::EnumValueDescriptor* declared = type.FindValueByName(std::string(value.AsText()));
    if (declared) out = declared->number();
    return declared != nullptr;
}

} // namespace VEXA::Proto::Detail
