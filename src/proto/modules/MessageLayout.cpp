#include "proto/modules/MessageLayout.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

namespace VEXA::Proto {
namespace {

using Layouts = std::unordered_map<const pb::Descriptor*, MessageLayout>;

WireType WireTypeOf(pb::FieldDescriptor::Type type) {
    using enum pb::FieldDescriptor::Type;
    switch (type) {
    case TYPE_DOUBLE:
    case TYPE_FIXED64:
    case TYPE_SFIXED64: return WireType::Fixed64;
    case TYPE_FLOAT:
    case TYPE_FIXED32:
    case TYPE_SFIXED32: return WireType::Fixed32;
    case TYPE_STRING:
    case TYPE_BYTES:
    case TYPE_MESSAGE: return WireType::Delimited;
    default: return WireType::Varint;
    }
}

MessageLayout::Shape ShapeOf(const pb::FieldDescriptor& field) {
    using enum MessageLayout::Shape;
    return field.is_map() ? Map : field.is_repeated() ? List : Single;
}

const MessageLayout& LayOut(const pb::Descriptor& type, Layouts& layouts) {
    const auto [entry, isNew] = layouts.try_emplace(&type);
    MessageLayout& layout = entry->second;
    if (!isNew) return layout;

    layout.capacity = type.oneof_decl_count();
    for (int i = 0; i < type.field_count(); ++i) {
        const pb::FieldDescriptor& field = *type.field(i);
        const MessageLayout* inner = field.message_type() ? &LayOut(*field.message_type(), layouts) : nullptr;
        layout.fields.push_back({&field, field.name().c_str(), static_cast<std::uint32_t>(field.number()), field.type(),
                                 WireTypeOf(field.type()), ShapeOf(field), field.has_presence(),
                                 field.containing_oneof(), inner});
        if (!field.containing_oneof()) ++layout.capacity;
    }
    std::ranges::sort(layout.fields, {}, &MessageLayout::Field::number);
    return layout;
}

} // namespace

const MessageLayout& MessageLayout::Of(const pb::Descriptor& type) {
    static std::mutex mutex;
    static auto* layouts = new Layouts; // never destroyed, like the descriptors
    const std::lock_guard lock(mutex);
    return LayOut(type, *layouts);
}

} // namespace VEXA::Proto
