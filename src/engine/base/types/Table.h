#pragma once

#include "engine/base/types/Callable.h"

namespace Engine {

/// The script layer's side of a `Table`.
class TableBody {
public:
    virtual ~TableBody() = default;

    /// The same for every reference to one table; none once its environment is closed.
    virtual const void* Identity() const = 0;
    virtual Value Get(const Value& key, bool raw) const = 0;
    virtual void Set(const Value& key, const Value& value) = 0;
    virtual ValueList Items() const = 0;
    virtual ValuePairs Pairs() const = 0;
};

/// A reference to a script table, or none. A table of a closed environment is inert: it tests false, reads as
/// empty and ignores writes, and so does none. A failing metamethod throws.
class Table {
public:
    Table() = default;
    Table(std::nullptr_t) {}
    explicit Table(std::shared_ptr<TableBody> body) : m_body(std::move(body)) {}

    explicit operator bool() const { return Identity() != nullptr; }
    bool operator==(const Table& other) const { return Identity() == other.Identity(); }

    /// `table.Get("volume").Or(1.0f)`, `table.Get("Update").Or<Callable<void(float)>>()`.
    template <class Key>
    Value Get(const Key& key) const {
        return *this ? m_body->Get(Detail::Lend(key), false) : Value();
    }

    /// Without asking the table's metatable.
    template <class Key>
    Value RawGet(const Key& key) const {
        return *this ? m_body->Get(Detail::Lend(key), true) : Value();
    }

    template <class Key, class Given>
    void Set(const Key& key, const Given& value) const {
        if (*this) m_body->Set(Detail::Lend(key), Detail::Lend(value));
    }

    /// The values at 1, 2, 3 and so on.
    ValueList Items() const { return *this ? m_body->Items() : ValueList(); }

    /// Every entry, in no particular order.
    ValuePairs Pairs() const { return *this ? m_body->Pairs() : ValuePairs(); }

    const std::shared_ptr<TableBody>& GetBody() const { return m_body; }

private:
    const void* Identity() const { return m_body ? m_body->Identity() : nullptr; }

    std::shared_ptr<TableBody> m_body;
};

template <>
struct Convert<Table> {
    static std::string Name() { return "table"; }
    static Value Write(const Table& table) { return Value::OfTable(table.GetBody()); }
    static bool Read(const Value& value, Table& out) {
        out = Table(value.AsTable());
        return out.GetBody() || value.IsNone();
    }
};

} // namespace Engine
