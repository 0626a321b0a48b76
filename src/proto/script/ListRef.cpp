#include "proto/script/ListRef.h"

#include "engine/base/types/Type.h"

#include <google/protobuf/message.h>

#include <numeric>

namespace VEXA::Proto {

using namespace Engine;

ENGINE_REGISTER(ListRef);

void ListRef::Describe(Type<ListRef>& type) {
    type.Method("Add(item)", &ListRef::Add)
        .Method("RemoveAt(position)", &ListRef::RemoveAt)
        .Method("Clear()", &ListRef::Clear)
        .Method("operator[](position)", &ListRef::Get)
        .Method("operator[]=(position, item)", &ListRef::Set)
        .Method("operator#()", &ListRef::Count)
        .Method("operator pairs()", [](const ListRef& self) {
            std::vector<int> positions(self.Count());
            std::iota(positions.begin(), positions.end(), 1);
            return positions;
        });
}

int ListRef::Count() const {
    const pb::Message& message = m_owner->Read();
    return message.GetReflection()->FieldSize(message, &m_field);
}

ValueList ListRef::Items() const {
    ValueList items;
    for (int position = 1, count = Count(); position <= count; ++position) items.push_back(Get(position));
    return items;
}

Value ListRef::Get(std::int64_t position) const {
    if (position < 1 || position > Count()) return {};
    const auto index = static_cast<int>(position - 1);
    return m_field.message_type() ? m_owner->Child({&m_field, index}) : GetScalar(m_owner->Read(), m_field, index);
}

void ListRef::Set(std::int64_t position, const Value& item) {
    const int count = Count();
    if (!item.IsNone() || position < count) Put(IndexOf(position, count + 1), item);
    else if (position == count && count > 0) RemoveAt(position);
}

void ListRef::RemoveAt(std::int64_t position) {
    const int count = Count();
    const int index = IndexOf(position, count);
    m_owner->ReleaseItem(m_field, index);
    pb::Message& message = m_owner->Write();
    const pb::Reflection& access = *message.GetReflection();
    for (int i = index; i + 1 < count; ++i) access.SwapElements(&message, &m_field, i, i + 1);
    access.RemoveLast(&message, &m_field);
}

int ListRef::IndexOf(std::int64_t position, int highest) const {
    if (position < 1 || position > highest)
        throw Error("{}: position {} is outside a list of {}", m_field.full_name(), position, Count());
    return static_cast<int>(position - 1);
}

void ListRef::Put(int index, const Value& item) {
    if (m_owner->IsChild({&m_field, index}, item)) return;
    const Element element = ToElement(m_field, item, m_owner->Depth());
    m_owner->ReleaseChild({&m_field, index});
    // Reading a table can run a finaliser, and that may have shortened the list.
    Store(m_owner->Write(), m_field, std::min(index, Count()), element);
}

} // namespace VEXA::Proto
