#include "proto/script/FieldValues.h"

#include "engine/base/Error.h"
#include "proto/MessageConvert.h"
#include "proto/MessageRegistry.h"
#include "proto/script/ListRef.h"
#include "proto/script/MapRef.h"

#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/message.h>
#include <utf8.h>

namespace VEXA::Proto {
namespace {

using namespace Engine;
using Field = pb::FieldDescriptor;
using pb::Reflection;

/// Names the message that a table stands for, and is no field.
constexpr std::string_view PrototypeKey = "__prototype";

/// The key and the value of a map go by the map's name.
const std::string& NameOf(const Field& field) {
    const pb::Descriptor& owner = *field.containing_type();
    for (int i = 0; owner.options().map_entry() && i < owner.containing_type()->field_count(); ++i)
        if (const Field& map = *owner.containing_type()->field(i); map.message_type() == &owner) return map.full_name();
    return field.full_name();
}

template <class T>
T Take(const Field& field, const Value& value) {
    T out{};
    if (!value.Read(out)) ThrowMisfit(field, field.type_name(), value);
    return out;
}

std::string_view TakeText(const Field& field, const Value& value) {
    const auto text = Take<std::string_view>(field, value);
    if (field.type() == Field::TYPE_STRING && !utf8::is_valid(text.begin(), text.end()))
        throw Error("{}: the text is not valid UTF-8", NameOf(field));
    return text;
}

int TakeEnum(const Field& field, const Value& value) {
    int number = 0;
    if (!Proto::Detail::ReadEnum(value, *field.enum_type(), number))
        ThrowMisfit(field, field.enum_type()->full_name(), value);
    return number;
}

void FillList(pb::Message& message, const Field& list, const Value& value, int depth) {
    ValueList items;
    ValuePairs pairs;
    if (const auto* other = value.Instance<ListRef>()) items = other->Items();
    else if (!value.ReadList(items) || (value.ReadPairs(pairs) && pairs.size() != items.size()))
        ThrowMisfit(list, "a list", value);
    for (int index = 0; const Value& item : items) Store(message, list, index++, ToElement(list, item, depth));
}

void FillMap(pb::Message& message, const Field& map, const Value& value, int depth) {
    ValuePairs pairs;
    if (const auto* other = value.Instance<MapRef>()) pairs = other->Pairs();
    else if (!value.ReadPairs(pairs)) ThrowMisfit(map, "a map", value);
    for (const auto& [key, given] : pairs)
        FillField(AddEntry(message, map, key), *map.message_type()->map_value(), given, depth + 1);
}

void FillFields(pb::Message& message, const ValuePairs& pairs, int depth) {
    const pb::Descriptor& type = *message.GetDescriptor();
    for (const auto& [key, given] : pairs) {
        if (key.AsText() == PrototypeKey) continue;
        const Field* field = type.FindFieldByName(std::string(key.AsText()));
        if (!field) throw Error("{} has no field '{}'", type.full_name(), key.ToString());
        if (const pb::OneofDescriptor* oneof = field->containing_oneof())
            if (const Field* rival = message.GetReflection()->GetOneofFieldDescriptor(message, oneof))
                ThrowRivals(*rival, *field);
        if (!given.IsNone()) FillField(message, *field, given, depth);
    }
}

} // namespace

Scalar ToScalar(const Field& field, const Value& value) {
    switch (field.cpp_type()) {
    case Field::CPPTYPE_INT32: return {.integer = Take<std::int32_t>(field, value)};
    case Field::CPPTYPE_UINT32: return {.integer = Take<std::uint32_t>(field, value)};
    case Field::CPPTYPE_BOOL: return {.integer = Take<bool>(field, value)};
    case Field::CPPTYPE_ENUM: return {.integer = TakeEnum(field, value)};
    case Field::CPPTYPE_FLOAT:
    case Field::CPPTYPE_DOUBLE: return {.real = Take<double>(field, value)};
    case Field::CPPTYPE_STRING: return {.text = TakeText(field, value)};
    default: return {.integer = Take<std::int64_t>(field, value)};
    }
}

Element ToElement(const Field& field, const Value& value, int depth) {
    if (!field.message_type()) return {ToScalar(field, value)};
    if (depth >= DeepestNesting) ThrowTooDeep(field);
    auto message = TryBuildMessage(*field.message_type(), value, depth + 1);
    if (!message) ThrowMisfit(field, field.message_type()->full_name(), value);
    return {.message = std::move(message)};
}

MapKey ToMapKey(const Field& map, const Value& key) {
    const Scalar scalar = ToScalar(*map.message_type()->map_key(), key);
    return key.IsText() ? MapKey(std::string(scalar.text)) : MapKey(scalar.integer);
}

Value GetScalar(const pb::Message& message, const Field& field, int index) {
    const Reflection& access = *message.GetReflection();
    const auto get = [&](auto single, auto item) -> Value {
        return index == Singular ? (access.*single)(message, &field) : (access.*item)(message, &field, index);
    };
    switch (field.cpp_type()) {
    case Field::CPPTYPE_INT32: return get(&Reflection::GetInt32, &Reflection::GetRepeatedInt32);
    case Field::CPPTYPE_INT64: return get(&Reflection::GetInt64, &Reflection::GetRepeatedInt64);
    case Field::CPPTYPE_UINT32: return get(&Reflection::GetUInt32, &Reflection::GetRepeatedUInt32);
    case Field::CPPTYPE_UINT64: return get(&Reflection::GetUInt64, &Reflection::GetRepeatedUInt64);
    case Field::CPPTYPE_FLOAT: return get(&Reflection::GetFloat, &Reflection::GetRepeatedFloat);
    case Field::CPPTYPE_DOUBLE: return get(&Reflection::GetDouble, &Reflection::GetRepeatedDouble);
    case Field::CPPTYPE_BOOL: return get(&Reflection::GetBool, &Reflection::GetRepeatedBool);
    case Field::CPPTYPE_ENUM: return get(&Reflection::GetEnumValue, &Reflection::GetRepeatedEnumValue);
    default: return get(&Reflection::GetString, &Reflection::GetRepeatedString);
    }
}

MapKey KeyOf(const pb::Message& entry) {
    const Value key = GetScalar(entry, *entry.GetDescriptor()->map_key());
    if (key.IsText()) return std::string(key.AsText());
    return key.GetKind() == Value::Kind::Bool ? key.IsTruthy() : key.AsInteger();
}

int FindEntry(const pb::Message& message, const Field& map, const MapKey& key, int hint) {
    const Reflection& access = *message.GetReflection();
    const int count = access.FieldSize(message, &map);
    for (int step = 0; step < count; ++step) {
        const int index = (std::max(hint, 0) + step) % count;
        if (KeyOf(access.GetRepeatedMessage(message, &map, index)) == key) return index;
    }
    return -1;
}

void Store(pb::Message& message, const Field& field, int index, const Element& element) {
    const Reflection& access = *message.GetReflection();
    const bool appends = index != Singular && index == access.FieldSize(message, &field);
    const auto put = [&]<class T>(void (Reflection::*set)(pb::Message*, const Field*, T) const, auto setItem, auto add,
                                  auto value) {
        if (index == Singular) (access.*set)(&message, &field, static_cast<T>(value));
        else if (appends) (access.*add)(&message, &field, static_cast<T>(value));
        else (access.*setItem)(&message, &field, index, static_cast<T>(value));
    };
    using R = Reflection;
    const auto& [integer, real, text] = element.scalar;
    switch (field.cpp_type()) {
    case Field::CPPTYPE_INT32: return put(&R::SetInt32, &R::SetRepeatedInt32, &R::AddInt32, integer);
    case Field::CPPTYPE_INT64: return put(&R::SetInt64, &R::SetRepeatedInt64, &R::AddInt64, integer);
    case Field::CPPTYPE_UINT32: return put(&R::SetUInt32, &R::SetRepeatedUInt32, &R::AddUInt32, integer);
    case Field::CPPTYPE_UINT64: return put(&R::SetUInt64, &R::SetRepeatedUInt64, &R::AddUInt64, integer);
    case Field::CPPTYPE_FLOAT: return put(&R::SetFloat, &R::SetRepeatedFloat, &R::AddFloat, real);
    case Field::CPPTYPE_DOUBLE: return put(&R::SetDouble, &R::SetRepeatedDouble, &R::AddDouble, real);
    case Field::CPPTYPE_BOOL: return put(&R::SetBool, &R::SetRepeatedBool, &R::AddBool, integer);
    case Field::CPPTYPE_ENUM: return put(&R::SetEnumValue, &R::SetRepeatedEnumValue, &R::AddEnumValue, integer);
    case Field::CPPTYPE_STRING: return put(&R::SetString, &R::SetRepeatedString, &R::AddString, text);
    case Field::CPPTYPE_MESSAGE: break;
    }
    pb::Message* target = index == Singular ? access.MutableMessage(&message, &field)
                          : appends         ? access.AddMessage(&message, &field)
                                            : access.MutableRepeatedMessage(&message, &field, index);
    target->GetReflection()->Swap(target, element.message.get());
}

pb::Message& AddEntry(pb::Message& message, const Field& map, const Value& key) {
    const Field& keyField = *map.message_type()->map_key();
    const Element element{ToScalar(keyField, key)};
    pb::Message& entry = *message.GetReflection()->AddMessage(&message, &map);
    Store(entry, keyField, Singular, element);
    return entry;
}

void FillField(pb::Message& message, const Field& field, const Value& value, int depth) {
    if (field.is_map()) FillMap(message, field, value, depth);
    else if (field.is_repeated()) FillList(message, field, value, depth);
    else Store(message, field, Singular, ToElement(field, value, depth));
}

std::unique_ptr<pb::Message> TryBuildMessage(const pb::Descriptor& type, const Value& value, int depth) {
    if (const pb::Message* original = Proto::Detail::Borrow(value, &type)) {
        if (depth > 0) CheckNesting(*original, depth);
        return CopyOf(*original);
    }
    ValuePairs pairs;
    if (!value.ReadPairs(pairs)) return nullptr;
    auto message = MessageRegistry::Create(type);
    FillFields(*message, pairs, depth);
    return message;
}

std::unique_ptr<pb::Message> CopyOf(const pb::Message& message) {
    std::unique_ptr<pb::Message> copy(message.New());
    copy->CopyFrom(message);
    return copy;
}

void CheckNesting(const pb::Message& message, int depth) {
    const Reflection& access = *message.GetReflection();
    std::vector<const Field*> present;
    access.ListFields(message, &present);
    for (const Field* field : present) {
        if (!field->message_type()) continue;
        if (depth >= DeepestNesting) ThrowTooDeep(*field);
        if (!field->is_repeated()) CheckNesting(access.GetMessage(message, field), depth + 1);
        for (int i = 0; field->is_repeated() && i < access.FieldSize(message, field); ++i)
            CheckNesting(access.GetRepeatedMessage(message, field, i), depth + 1);
    }
}

void ThrowMisfit(const Field& field, std::string_view expected, const Value& value) {
    throw Error("{}: expected {}, got {}", NameOf(field), expected, value.Description());
}

void ThrowTooDeep(const Field& field) {
    throw Error("{}: nested too deeply, or contains itself", NameOf(field));
}

void ThrowRivals(const Field& first, const Field& second) {
    throw Error("{}: only one of '{}' and '{}' can be set", first.containing_oneof()->full_name(), first.name(),
                second.name());
}

} // namespace VEXA::Proto
