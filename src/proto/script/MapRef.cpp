#include "proto/script/MapRef.h"

#include "engine/base/types/Type.h"

#include <google/protobuf/message.h>

namespace VEXA::Proto {

using namespace Engine;

ENGINE_REGISTER(MapRef);

void MapRef::Describe(Type<MapRef>& type) {
    type.Method("operator[](key)", &MapRef::Get)
        .Method("operator[]=(key, value)", &MapRef::Set)
        .Method("operator#()", &MapRef::Count)
        .Method("operator pairs()", &MapRef::Keys);
}

int MapRef::Count() const {
    const pb::Message& message = m_owner->Read();
    return message.GetReflection()->FieldSize(message, &m_field);
}

ValueList MapRef::Keys() const {
    m_hints.clear();
    for (int index = 0, count = Count(); index < count; ++index) m_hints.emplace(KeyOf(EntryAt(index)), index);
    ValueList keys;
    for (const auto& [key, index] : m_hints)
        keys.push_back(GetScalar(EntryAt(index), *m_field.message_type()->map_key()));
    return keys;
}

ValuePairs MapRef::Pairs() const {
    ValuePairs pairs;
    for (const Value& key : Keys()) pairs.emplace_back(key, Get(key));
    return pairs;
}

Value MapRef::Get(const Value& key) const {
    const MapKey mapKey = ToMapKey(m_field, key);
    const int index = IndexOf(mapKey);
    if (index < 0) return {};
    return ValueField().message_type() ? m_owner->Child({&m_field, mapKey}, index)
                                       : GetScalar(EntryAt(index), ValueField());
}

void MapRef::Set(const Value& key, const Value& value) {
    const MessageRef::Place place{&m_field, ToMapKey(m_field, key)};
    if (value.IsNone()) return Remove(place.key);
    if (m_owner->IsChild(place, value)) return;

    const Element element = ToElement(ValueField(), value, m_owner->Depth() + 1);
    m_owner->ReleaseChild(place);
    pb::Message& message = m_owner->Write();
    const int index = IndexOf(place.key);
    pb::Message& entry = index < 0 ? AddEntry(message, m_field, key)
                                   : *message.GetReflection()->MutableRepeatedMessage(&message, &m_field, index);
    Store(entry, ValueField(), Singular, element);
}

const pb::FieldDescriptor& MapRef::ValueField() const {
    return *m_field.message_type()->map_value();
}

const pb::Message& MapRef::EntryAt(int index) const {
    const pb::Message& message = m_owner->Read();
    return message.GetReflection()->GetRepeatedMessage(message, &m_field, index);
}

int MapRef::IndexOf(const MapKey& key) const {
    const auto hint = m_hints.find(key);
    return FindEntry(m_owner->Read(), m_field, key, hint == m_hints.end() ? 0 : hint->second);
}

void MapRef::Remove(const MapKey& key) {
    m_owner->ReleaseChild({&m_field, key});
    const int index = IndexOf(key);
    if (index < 0) return;
    pb::Message& message = m_owner->Write();
    message.GetReflection()->SwapElements(&message, &m_field, index, Count() - 1);
    message.GetReflection()->RemoveLast(&message, &m_field);
}

} // namespace VEXA::Proto
