#pragma once

#include "proto/script/MessageRef.h"

namespace VEXA::Proto {

/// What a script holds of a map field: indexing, `#` and `pairs`, which goes by ascending key. Assigning nil removes
/// an entry. It has no methods, as any text may be a key.
class MapRef {
public:
    MapRef(std::shared_ptr<MessageRef> owner, const pb::FieldDescriptor& field)
        : m_owner(std::move(owner)), m_field(field) {}

    int Count() const;
    Engine::ValueList Keys() const;
    Engine::ValuePairs Pairs() const;

    Engine::Value Get(const Engine::Value& key) const;
    void Set(const Engine::Value& key, const Engine::Value& value);

    static void Describe(Engine::Type<MapRef>& type);

private:
    const pb::FieldDescriptor& ValueField() const;
    const pb::Message& EntryAt(int index) const;
    int IndexOf(const MapKey& key) const;
    void Remove(const MapKey& key);

    std::shared_ptr<MessageRef> m_owner;
    const pb::FieldDescriptor& m_field;

    /// Where `Keys` last saw each entry. The library offers no look-up by key, and a walk should not search each time.
    mutable std::map<MapKey, int> m_hints;
};

} // namespace VEXA::Proto
