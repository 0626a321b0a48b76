#pragma once

#include "engine/base/Math.h"
#include "engine/base/types/Value.h"

#include <limits>
#include <span>

// What becomes of each C++ type on its way to scripts and content, and back:
//
//   bool, integers, floats, strings   as they are; an integer must be in range
//   enumerations                      integers; a member's name is read as well
//   Handle<T>, T*                     the object by its dynamic type; none is nil, a destroyed object is refused
//   std::shared_ptr<T>                the instance itself, so changes are seen on both sides
//   described records, vectors        a copy; read also from a table or a map of fields
//   std::optional<T>                  T or nil
//   std::vector<T>, OrderedMap<K, V>  a copy, as a table

namespace Engine {

/// A class with a `static void Describe(Type<T>&)` of its own.
template <class T>
concept Described = requires(Type<T>& type) { T::Describe(type); };

template <class T>
concept MathRecord =
    std::same_as<T, Vector2> || std::same_as<T, Vector3> || std::same_as<T, Vector4> || std::same_as<T, Quaternion>;

template <class T>
concept SelfSharing = requires(T& instance) { instance.weak_from_this(); };

/// A class that travels by copy.
template <class T>
concept Record = MathRecord<T> || (Described<T> && !std::derived_from<T, Object> && !SelfSharing<T> &&
                                   std::is_default_constructible_v<T> && std::is_copy_assignable_v<T>);

template <class T>
concept PlainRecord = Record<T> && std::is_trivially_copyable_v<T> && sizeof(T) <= Value::PlainCapacity;

template <class T>
concept Enumeration = std::is_enum_v<T>;

/// A class whose own `Convert` also says, in `WriteShared` and `ReadShared`, how a shared pointer to it travels.
template <class T>
concept SharedItsOwnWay = requires(std::shared_ptr<T> shared) { Convert<T>::WriteShared(shared); };

namespace Detail {
std::string NameOf(const TypeInfo& type);
bool ReadWholeNumber(const Value& value, std::int64_t& out);
bool ReadEnumerator(const TypeInfo& type, const Value& value, std::int64_t& out);
bool ReadRecord(const TypeInfo& type, const Value& value, void* out);
/// `given` as an error that expected a value of the type named `expected` describes it. A table that stands in for a
/// record is told with the first of its keys that no field has, or whose value the field cannot take.
std::string DescribeMisfit(std::string_view expected, const Value& given);
const TypeInfo* FindDescribed(const std::type_info& type);
[[noreturn]] void ThrowNotShareable(const std::type_info& type);
} // namespace Detail

template <>
struct Convert<Value> {
    static std::string Name() { return "any"; }
    static Value Write(const Value& value) { return value; }
    static bool Read(const Value& value, Value& out) {
        out = value;
        return true;
    }
};

template <>
struct Convert<bool> {
    static std::string Name() { return "boolean"; }
    static Value Write(bool value) { return Value::Bool(value); }
    static bool Read(const Value& value, bool& out) {
        out = value.IsTruthy();
        return value.GetKind() == Value::Kind::Bool;
    }
};

template <std::integral T>
struct Convert<T> {
    static std::string Name() { return std::is_unsigned_v<T> && sizeof(T) < 8 ? "unsigned integer" : "integer"; }
    static Value Write(T value) { return Value::Integer(static_cast<std::int64_t>(value)); }
    static bool Read(const Value& value, T& out) {
        std::int64_t whole = value.AsInteger();
        if (value.GetKind() != Value::Kind::Integer && !Detail::ReadWholeNumber(value, whole)) return false;
        out = static_cast<T>(whole);
        // An unsigned 64-bit value travels as the signed one of the same bits, and so always comes back.
        return static_cast<std::int64_t>(out) == whole;
    }
};

template <std::floating_point T>
struct Convert<T> {
    static std::string Name() { return "number"; }
    static Value Write(T value) { return Value::Number(value); }
    static bool Read(const Value& value, T& out) {
        out = static_cast<T>(value.AsNumber());
        return value.GetKind() == Value::Kind::Number || value.GetKind() == Value::Kind::Integer;
    }
};

template <Enumeration T>
struct Convert<T> {
    static std::string Name() { return Detail::NameOf(TypeOf<T>()); }
    static Value Write(T value) { return Value::Integer(static_cast<std::int64_t>(value)); }
    static bool Read(const Value& value, T& out) {
        std::int64_t number = 0;
        if (!Detail::ReadEnumerator(TypeOf<T>(), value, number)) return false;
        const auto underlying = static_cast<std::underlying_type_t<T>>(number);
        out = static_cast<T>(underlying);
        return static_cast<std::int64_t>(underlying) == number;
    }
};

/// A view that is read is valid only while the value is: it suits parameters, not fields.
template <class T>
    requires std::same_as<T, std::string> || std::same_as<T, std::string_view>
struct Convert<T> {
    static std::string Name() { return "text"; }
    static Value Write(T text) { return Value::Text(std::string(std::move(text))); }
    static bool Read(const Value& value, T& out) {
        out = value.AsText();
        return value.IsText();
    }
};

template <>
struct Convert<const char*> {
    static std::string Name() { return "text"; }
    static Value Write(const char* text) { return text ? Value::Text(text) : Value(); }
};

/// A type is given as itself (`Host.Engine.Transform`) or by its full name.
template <>
struct Convert<const TypeInfo*> {
    static std::string Name() { return "type"; }
    static Value Write(const TypeInfo* type) { return type ? Value::OfType(*type) : Value(); }
    static bool Read(const Value& value, const TypeInfo*& out);
};

template <class T>
struct Convert<std::shared_ptr<T>> {
    using Bare = std::remove_const_t<T>;

    static std::string Name() { return Detail::NameOf(TypeOf<Bare>()); }

    static Value Write(const std::shared_ptr<T>& shared) {
        if constexpr (SharedItsOwnWay<Bare>) return Convert<Bare>::WriteShared(shared);
        const auto owner = std::const_pointer_cast<Bare>(shared);
        Bare* instance = owner.get();
        if constexpr (std::is_polymorphic_v<Bare>)
            if (const TypeInfo* exact = instance ? Detail::FindDescribed(typeid(*instance)) : nullptr)
                return Value::Shared(*exact, dynamic_cast<void*>(instance), owner);
        return Value::Shared(TypeOf<Bare>(), instance, owner);
    }

    static bool Read(const Value& value, std::shared_ptr<T>& out) {
        if (value.IsNone()) {
            out = nullptr;
            return true;
        }
        if constexpr (SharedItsOwnWay<Bare>) return Convert<Bare>::ReadShared(value, out);
        if (T* instance = value.GetKind() == Value::Kind::Shared ? value.Instance<T>() : nullptr) {
            out = std::shared_ptr<T>(value.Owner(), instance);
            return true;
        }
        if constexpr (Record<Bare>) {
            out = std::make_shared<Bare>();
            return value.Read(const_cast<Bare&>(*out));
        }
        return false;
    }
};

template <class T>
    requires std::is_class_v<T>
struct Convert<T*> {
    using Bare = std::remove_const_t<T>;

    static std::string Name() { return Detail::NameOf(TypeOf<Bare>()); }

    /// Only what knows its owner can be handed on by address: an object, or an instance that shares itself.
    static Value Write(T* instance) {
        if (!instance) return {};
        if constexpr (std::derived_from<Bare, Object>) {
            return Value::OfObject(instance->Id());
        } else {
            if constexpr (SelfSharing<Bare>) {
                if (const auto owner = instance->weak_from_this().lock())
                    return Convert<std::shared_ptr<T>>::Write(std::shared_ptr<T>(owner, instance));
            } else if constexpr (std::is_polymorphic_v<Bare>) {
                if (const auto* object = dynamic_cast<const Object*>(instance)) return Value::OfObject(object->Id());
            }
            Detail::ThrowNotShareable(typeid(T));
        }
    }

    static bool Read(const Value& value, T*& out) {
        out = value.Instance<T>();
        return out || value.IsNone();
    }
};

template <class T>
    requires std::derived_from<T, Object> || SelfSharing<T>
struct Convert<T> {
    static std::string Name() { return Convert<T*>::Name(); }
    static Value Write(const T& instance) { return Convert<const T*>::Write(&instance); }
};

template <class T>
struct Convert<Handle<T>> {
    static std::string Name() { return Convert<T*>::Name(); }
    static Value Write(Handle<T> handle) { return Value::OfObject(handle.Id()); }
    static bool Read(const Value& value, Handle<T>& out) {
        out = value.Instance<T>();
        return out || value.IsNone();
    }
};

template <class T>
struct Convert<Owned<T>> {
    static std::string Name() { return Convert<T*>::Name(); }
    static Value Write(const Owned<T>& owned) { return Value::OfObject(owned.Id()); }
};

template <Record T>
struct Convert<T> {
    static std::string Name() { return Detail::NameOf(TypeOf<T>()); }

    static Value Write(const T& record) {
        if constexpr (PlainRecord<T>) return Value::Plain(record);
        else return Convert<std::shared_ptr<T>>::Write(std::make_shared<T>(record));
    }

    static bool Read(const Value& value, T& out) {
        const T* held = value.Instance<T>();
        if (held) out = *held;
        return held || Detail::ReadRecord(TypeOf<T>(), value, &out);
    }
};

template <class T>
struct Convert<std::optional<T>> {
    static std::string Name() { return Convert<T>::Name() + " or nil"; }

    static Value Write(const std::optional<T>& optional)
        requires Writable<T>
    {
        return optional ? Convert<T>::Write(*optional) : Value();
    }

    static bool Read(const Value& value, std::optional<T>& out)
        requires Readable<T>
    {
        out.reset();
        return value.IsNone() || value.Read(out.emplace());
    }
};

template <class T, std::size_t Extent>
struct Convert<std::span<T, Extent>> {
    using Item = std::remove_const_t<T>;

    static std::string Name() { return "list of " + Convert<Item>::Name(); }

    static Value Write(std::span<T, Extent> items)
        requires Writable<Item>
    {
        ValueList list;
        list.reserve(items.size());
        for (const Item& item : items) list.push_back(Convert<Item>::Write(item));
        return Value::List(std::move(list));
    }
};

template <class T>
struct Convert<std::vector<T>> {
    static std::string Name() { return "list of " + Convert<T>::Name(); }

    static Value Write(const std::vector<T>& items)
        requires Writable<T>
    {
        ValueList list;
        list.reserve(items.size());
        for (const T& item : items) list.push_back(Convert<T>::Write(item));
        return Value::List(std::move(list));
    }

    /// Nil reads as an empty list.
    static bool Read(const Value& value, std::vector<T>& out)
        requires Readable<T>
    {
        static_assert(!std::same_as<T, std::string_view>, "the views would outlive their texts");
        ValueList list;
        if (!value.IsNone() && !value.ReadList(list)) return false;
        out.clear();
        for (const Value& given : list) {
            T item{};
            if (!given.Read(item)) return false;
            out.push_back(std::move(item));
        }
        return true;
    }
};

template <class Mapped>
struct Convert<OrderedMap<std::string, Mapped>> {
    using Map = OrderedMap<std::string, Mapped>;

    static std::string Name() { return "map of " + Convert<Mapped>::Name(); }

    static Value Write(const Map& map)
        requires Writable<Mapped>
    {
        ValueMap entries;
        for (const auto& [key, mapped] : map) entries.Append(key, Convert<Mapped>::Write(mapped));
        return Value::Map(std::move(entries));
    }

    /// Nil reads as an empty map.
    static bool Read(const Value& value, Map& out)
        requires Readable<Mapped>
    {
        if (const Map* held = value.Instance<Map>()) {
            out = *held;
            return true;
        }
        ValuePairs pairs;
        if (!value.IsNone() && !value.ReadPairs(pairs)) return false;
        out.clear();
        for (const auto& [key, given] : pairs) {
            Mapped mapped{};
            if (!key.IsText() || !given.Read(mapped)) return false;
            out.Append(std::string(key.AsText()), std::move(mapped));
        }
        return true;
    }
};

} // namespace Engine
