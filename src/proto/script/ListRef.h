#pragma once

#include "proto/script/MessageRef.h"

namespace VEXA::Proto {

/// What a script holds of a repeated field. It is indexed from 1 and serves wherever a sequence does: `#`, `ipairs`,
/// `table.insert`, `table.remove`, `table.sort`. Bound code can take it as a `ListRef&` to change it in place.
class ListRef {
public:
    ListRef(std::shared_ptr<MessageRef> owner, const pb::FieldDescriptor& field)
        : m_owner(std::move(owner)), m_field(field) {}

    int Count() const;
    Engine::ValueList Items() const;

    /// None outside the list.
    Engine::Value Get(std::int64_t position) const;

    /// The position after the last appends, and none at the last removes it.
    void Set(std::int64_t position, const Engine::Value& item);

    void Add(const Engine::Value& item) { Put(Count(), item); }
    void RemoveAt(std::int64_t position);
    void Clear() { m_owner->Set(m_field, {}); }

    static void Describe(Engine::Type<ListRef>& type);

private:
    int IndexOf(std::int64_t position, int highest) const;
    void Put(int index, const Engine::Value& item);

    std::shared_ptr<MessageRef> m_owner;
    const pb::FieldDescriptor& m_field;
};

} // namespace VEXA::Proto
