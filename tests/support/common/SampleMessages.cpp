#include "support/common/SampleMessages.h"

#include "proto/script/FieldValues.h"

#include <fmt/format.h>
#include <google/protobuf/message.h>

namespace Test {
namespace {

using namespace VEXA::Proto;
using Field = pb::FieldDescriptor;

/// Differs by field and by item, and reaches the sign bit and the high half where the type has them.
std::int64_t SampleInteger(const Field& field, int item) {
    const std::int64_t small = field.number() * 100 + item + 1;
    switch (field.cpp_type()) {
    case Field::CPPTYPE_INT32: return -small;
    case Field::CPPTYPE_INT64:
    case Field::CPPTYPE_UINT64: return INT64_MIN + small;
    case Field::CPPTYPE_ENUM: return field.enum_type()->value(field.enum_type()->value_count() - 1)->number();
    default: return small;
    }
}

void FillItem(pb::Message& message, const Field& field, int item, int items, int levels) {
    const pb::Reflection& access = *message.GetReflection();
    if (field.is_map()) {
        pb::Message& entry = *access.AddMessage(&message, &field);
        FillItem(entry, *field.message_type()->map_key(), item, items, levels);
        FillItem(entry, *field.message_type()->map_value(), item, items, levels);
    } else if (field.message_type()) {
        if (levels == 0) return;
        FillMessage(field.is_repeated() ? *access.AddMessage(&message, &field)
                                        : *access.MutableMessage(&message, &field),
                    items, levels - 1);
    } else {
        const std::string text = fmt::format("{} é {}", field.name(), item);
        const Element element{{SampleInteger(field, item), field.number() + item + 0.25, text}};
        Store(message, field, field.is_repeated() ? item : Singular, element);
    }
}

} // namespace

void FillMessage(pb::Message& message, int items, int levels) {
    const pb::Descriptor& type = *message.GetDescriptor();
    for (int i = 0; i < type.field_count(); ++i)
        for (int item = 0; item < (type.field(i)->is_repeated() ? items : 1); ++item)
            FillItem(message, *type.field(i), item, items, levels);
}

} // namespace Test
