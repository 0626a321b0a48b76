#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

namespace Engine {

/// A map that keeps insertion order, for the short maps that scripts or the wire can observe.
/// Look-up is linear.
template <class Key, class Mapped>
class OrderedMap {
public:
    using Entry = std::pair<Key, Mapped>;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<Entry> entries) : m_entries(entries) {}

    template <class K>
    Mapped* Find(const K& key) {
        for (auto& entry : m_entries)
            if (entry.first == key) return &entry.second;
        return nullptr;
    }

    template <class K>
    const Mapped* Find(const K& key) const {
        return const_cast<OrderedMap*>(this)->Find(key);
    }

    template <class K>
    bool Contains(const K& key) const {
        return Find(key) != nullptr;
    }

    /// A key that is already present keeps its place.
    template <class K>
    Mapped& operator[](const K& key) {
        if (Mapped* found = Find(key)) return *found;
        return m_entries.emplace_back(Key(key), Mapped()).second;
    }

    /// Adds an entry without searching; the caller knows that the key is new.
    void Append(Key key, Mapped value) { m_entries.emplace_back(std::move(key), std::move(value)); }

    template <class K>
    bool Remove(const K& key) {
        return std::erase_if(m_entries, [&](const Entry& entry) { return entry.first == key; }) > 0;
    }

    void clear() { m_entries.clear(); }
    bool empty() const { return m_entries.empty(); }
    std::size_t size() const { return m_entries.size(); }
    auto begin() { return m_entries.begin(); }
    auto end() { return m_entries.end(); }
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }

    bool operator==(const OrderedMap&) const = default;

private:
    std::vector<Entry> m_entries;
};

} // namespace Engine
