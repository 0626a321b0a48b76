#pragma once

#include "engine/base/Object.h"
#include "engine/base/OrderedMap.h"

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class FunctionBody;
class TableBody;
class Value;

using ValueList = std::vector<Value>;
using ValueMap = OrderedMap<std::string, Value>;
using ValuePairs = std::vector<std::pair<Value, Value>>;

namespace Detail {
TypeInfo& DeclareType(const std::type_info& type);
}

/// The registry's entry for `T`. It exists for every type, and has members once the type is described.
template <class T>
const TypeInfo& TypeOf() {
    static const TypeInfo& type = Detail::DeclareType(typeid(T));
    return type;
}

/// How `T` goes into and out of a `Value`; see Convert.h. A specialisation has any of
///     static std::string Name();                     for error messages and the script reference
///     static Value Write(const T&);
///     static bool Read(const Value&, T&);            false when the value does not fit
template <class T>
struct Convert;

template <class T>
concept Writable = requires(const T& value) { Convert<T>::Write(value); };

template <class T>
concept Readable = requires(const Value& value, T& out) { Convert<T>::Read(value, out); };

/// Any value that a script, a content document or a call by name can carry. Cheap to copy: texts, lists and maps
/// are immutable and shared, and numbers, objects and small records need no allocation.
class Value {
public:
    enum class Kind : std::uint8_t {
        None,
        Bool,
        Integer,
        Number,
        Text, ///< also raw bytes
        List,
        Map,
        Object,   ///< held by id, like a handle
        Plain,    ///< a small record held in place, such as a vector or a colour
        Shared,   ///< any other class instance, held by shared pointer
        Function, ///< see `Function`
        Table,    ///< see `Table`
        Type,
    };

    static constexpr std::size_t PlainCapacity = 16;

    Value() = default;
    Value(std::nullptr_t) {}

    template <class T>
        requires(!std::same_as<std::decay_t<T>, Value> && Writable<std::decay_t<T>>)
    Value(T&& value) : Value(Convert<std::decay_t<T>>::Write(std::forward<T>(value))) {}

    Value(const Value& other) : m_kind(other.m_kind), m_type(other.m_type), m_as(other.m_as), m_owner(other.m_owner) {
        if (IsBorrowed()) OwnText();
    }
    Value(Value&& other) noexcept
        : m_kind(std::exchange(other.m_kind, Kind::None)), m_type(other.m_type), m_as(other.m_as),
          m_owner(std::move(other.m_owner)) {
        if (IsBorrowed()) OwnText();
    }
    Value& operator=(Value other) noexcept;

    static Value Bool(bool value) { return {Kind::Bool, {.boolean = value}}; }
    static Value Integer(std::int64_t value) { return {Kind::Integer, {.integer = value}}; }
    static Value Number(double value) { return {Kind::Number, {.number = value}}; }
    static Value Text(std::string text);
    static Value List(ValueList items);
    static Value Map(ValueMap entries);
    static Value OfObject(InstanceId id) { return FindObject(id) ? Value(Kind::Object, {.id = id}) : Value(); }
    static Value OfType(const TypeInfo& type) { return {Kind::Type, {}, &type}; }
    static Value OfFunction(std::shared_ptr<FunctionBody> body);
    static Value OfTable(std::shared_ptr<TableBody> body);
    static Value Shared(const TypeInfo& type, void* instance, std::shared_ptr<void> owner);

    template <class T>
    static Value Plain(const T& record) {
        static_assert(sizeof(T) <= PlainCapacity && std::is_trivially_copyable_v<T>);
        Payload payload{.bytes = {}};
        std::memcpy(payload.bytes, &record, sizeof(T));
        return {Kind::Plain, payload, &TypeOf<T>()};
    }

    /// Text that stays the caller's for the length of a call. Any copy of the value owns its text.
    static Value Borrowed(std::string_view text) { return {Kind::Text, {.text = {text.data(), text.size()}}}; }

    Kind GetKind() const { return m_kind; }
    bool IsNone() const { return m_kind == Kind::None; }
    bool IsText() const { return m_kind == Kind::Text; }

    /// As a script would test it: everything but none and false.
    bool IsTruthy() const { return m_kind == Kind::Bool ? m_as.boolean : m_kind != Kind::None; }

    /// Converts into `out`; false when the value does not fit.
    template <class T>
    bool Read(T& out) const {
        return Convert<T>::Read(*this, out);
    }

    /// Throws an `Error` when the value does not fit.
    template <class T>
    T To() const {
        T out{};
        if (!Read(out)) ThrowMisfit(Convert<T>::Name());
        return out;
    }

    /// `fallback` when the value does not fit.
    template <class T>
    T Or(T fallback = {}) const {
        T out{};
        return !IsNone() && Read(out) ? out : fallback;
    }

    // The accessors below give zero, empty or none for a value of another kind.
    std::int64_t AsInteger() const { return m_kind == Kind::Integer ? m_as.integer : 0; }
    double AsNumber() const { return m_kind == Kind::Number ? m_as.number : static_cast<double>(AsInteger()); }
    std::string_view AsText() const { return IsText() ? std::string_view(m_as.text.data, m_as.text.size) : ""; }
    const ValueList* AsList() const { return Pointee<const ValueList>(Kind::List); }
    const ValueMap* AsMap() const { return Pointee<const ValueMap>(Kind::Map); }
    InstanceId AsObjectId() const { return m_kind == Kind::Object ? m_as.id : 0; }
    Object* AsObject() const { return FindObject(AsObjectId()); }
    const TypeInfo* AsType() const { return m_kind == Kind::Type ? m_type : nullptr; }
    std::shared_ptr<FunctionBody> AsFunction() const;
    std::shared_ptr<TableBody> AsTable() const;

    /// The class of the live object or record held, else none.
    const TypeInfo* InstanceType() const;

    /// The live object or record held, if it is a `T`.
    template <class T>
    T* Instance() const;
    void* Instance(const TypeInfo& type) const;

    /// What keeps a shared instance alive.
    const std::shared_ptr<void>& Owner() const { return m_owner; }

    /// The items of a list or of a script table's sequence.
    bool ReadList(ValueList& items) const;

    /// The entries of a map or of a script table.
    bool ReadPairs(ValuePairs& pairs) const;

    /// The entry under `key` of a map, else none.
    const Value& operator[](std::string_view key) const;

    /// The text form: a text as it is, an instance by its `ToString`, none as empty text.
    std::string ToString() const;

    /// What the value is, for error messages: "a number", "a destroyed object", "an Engine.Transform".
    std::string Description() const;

    /// Numbers, texts, lists, maps and plain records compare by content, everything else by identity.
    bool Equals(const Value& other) const;

    [[noreturn]] void ThrowMisfit(std::string_view expected) const;

private:
    union Payload {
        std::int64_t integer = 0;
        bool boolean;
        double number;
        InstanceId id;
        void* pointer;
        struct {
            const char* data;
            std::size_t size;
        } text;
        alignas(8) std::byte bytes[PlainCapacity];
    };

    Value(Kind kind, Payload payload, const TypeInfo* type = nullptr) : m_kind(kind), m_type(type), m_as(payload) {}
    static Value Holding(Kind kind, void* pointer, std::shared_ptr<void> owner);

    template <class T>
    T* Pointee(Kind kind) const {
        return m_kind == kind ? static_cast<T*>(m_as.pointer) : nullptr;
    }

    bool IsBorrowed() const { return m_kind == Kind::Text && !m_owner; }
    void OwnText();

    Kind m_kind = Kind::None;
    const TypeInfo* m_type = nullptr;
    Payload m_as;
    std::shared_ptr<void> m_owner;
};

namespace Detail {
bool IsA(const TypeInfo& type, const TypeInfo& base);
}

template <class T>
T* Value::Instance() const {
    using Bare = std::remove_const_t<T>;
    if constexpr (std::derived_from<Bare, Object>) {
        Object* object = AsObject();
        // The registry answers faster than the run time, but knows only described classes.
        const TypeInfo& type = TypeOf<Bare>();
        if (object && (&object->GetType() == &type || Detail::IsA(object->GetType(), type)))
            return static_cast<T*>(object);
        return dynamic_cast<T*>(object);
    } else {
        if constexpr (std::is_polymorphic_v<Bare>)
            if (m_kind == Kind::Object) return dynamic_cast<T*>(AsObject());
        return static_cast<T*>(Instance(TypeOf<Bare>()));
    }
}

} // namespace Engine
