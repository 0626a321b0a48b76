#pragma once

#include "engine/base/types/Invocation.h"

namespace Engine {

class CloneMap;
class DocumentReader;

/// A function pointer or member pointer with its type taken off, which a thunk puts back.
class ErasedPointer {
public:
    ErasedPointer() = default;

    template <class Pointer>
    explicit ErasedPointer(Pointer pointer) {
        static_assert(sizeof pointer <= sizeof m_bytes);
        std::memcpy(m_bytes, &pointer, sizeof pointer);
    }

    template <class Pointer>
    Pointer As() const {
        Pointer pointer;
        std::memcpy(&pointer, m_bytes, sizeof pointer);
        return pointer;
    }

private:
    std::byte m_bytes[2 * sizeof(void*)]{};
};

using TypeNamer = std::string (*)();

/// One signature of a method, or a property's getter or setter.
struct Overload {
    struct Parameter {
        TypeNamer typeName = nullptr;
        bool isOut = false;
        std::string name;
        Value fallback; ///< stands in for a missing or nil argument
    };

    /// Makes the call, or returns the index of the first argument that does not fit.
    int (*invoke)(ErasedPointer target, Arguments, Results&) = nullptr;
    ErasedPointer target;
    TypeNamer resultName = nullptr;

    /// The object that a method is called on is its first parameter.
    bool hasSelf = false;
    std::vector<Parameter> inputs;
    std::vector<Parameter> outputs;
    bool hasFallbacks = false;
    bool takesAnyNumber = false;
};

/// How to reach a variable and move values in and out of it.
struct Variable {
    const std::type_info* type = nullptr;
    TypeNamer typeName = nullptr;
    void* (*address)(ErasedPointer target, void* instance) = nullptr;
    ErasedPointer target;
    Value (*get)(const void* variable) = nullptr;
    bool (*set)(void* variable, const Value&) = nullptr;

    // For fields only.
    void (*load)(void* variable, const Value& document, DocumentReader&) = nullptr;
    void (*copy)(void* variable, const void* original, const CloneMap&) = nullptr;
};

/// A method, property or field of a described class. Every failure names the class, the member and the argument.
class Member {
public:
    enum class Kind { Method, Property, Field, PrivateField };

    Member(const TypeInfo& owner, std::string_view name, Kind kind) : m_owner(owner), m_name(name), m_kind(kind) {}

    const TypeInfo& Owner() const { return m_owner; }
    const std::string& Name() const { return m_name; }
    std::string FullName() const;

    bool IsMethod() const { return m_kind == Kind::Method; }
    bool IsField() const { return m_kind == Kind::Field || m_kind == Kind::PrivateField; }
    bool IsPublic() const { return m_kind != Kind::PrivateField; }
    bool IsStatic() const { return m_isStatic; }
    bool IsWritable() const { return m_setter.invoke || m_variable.set; }

    /// Calls the overload that takes exactly these arguments, else the first that takes them with some left out.
    void Invoke(Arguments arguments, Results& results) const;

    /// A method's object goes first.
    template <class... Given>
    Value Call(const Given&... given) const {
        FirstResult first;
        Invoke(Detail::ArgumentPack<sizeof...(Given)>(given...), first);
        return std::move(first.value);
    }

    /// Properties and fields. A static one ignores `self`.
    void Get(const Value& self, Results& results) const;
    Value Get(const Value& self) const;
    void Set(const Value& self, const Value& value) const;

    /// True for a field that is declared as exactly `T`.
    template <class T>
    bool Holds() const {
        return m_variable.type && *m_variable.type == typeid(T);
    }

    /// The field within `instance`, which is of exactly `type`.
    void* AddressIn(const TypeInfo& type, void* instance) const;

    /// Writes a field of a record that is being built, past any setter.
    bool Store(const TypeInfo& type, void* instance, const Value& value) const;

    const std::vector<Overload>& Overloads() const { return m_overloads; }
    const Variable& GetVariable() const { return m_variable; }

    /// What a property or field holds, as error messages call it.
    std::string ValueTypeName() const;

private:
    friend class TypeBuilder;

    void* AddressIn(const Value& self) const;
    [[noreturn]] void ThrowMisfit(const Overload& overload, Arguments arguments, std::size_t index) const;
    [[noreturn]] void ThrowBadSelf(const Value& self) const;

    const TypeInfo& m_owner;
    std::string m_name;
    Kind m_kind;
    bool m_isStatic = false;
    std::vector<Overload> m_overloads;
    Overload m_getter;
    Overload m_setter;
    Variable m_variable;
};

} // namespace Engine
