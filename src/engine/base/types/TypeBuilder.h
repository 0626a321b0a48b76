#pragma once

#include "engine/base/types/TypeRegistry.h"

#include <initializer_list>

namespace Engine {

/// The part of `Type<T>` that does not depend on `T`. Use it directly only for types that are known at run time
/// alone, such as generated message classes. A mistake in a description throws `std::logic_error` at start-up.
class TypeBuilder {
public:
    explicit TypeBuilder(const std::type_info& type) : m_type(Detail::DeclareType(type)) {}

    /// For a type of a `TypeRegistry::Source`, which is not published.
    explicit TypeBuilder(TypeInfo& type) : m_type(type) {}

    void SetName(std::string fullName) { m_type.m_fullName = std::move(fullName); }
    void SetBase(const TypeInfo& base, void* (*toBase)(void*));
    void SetObjectClass(void* (*instanceIn)(Object&), Object* (*newObject)());
    void SetSharedFactory(Value (*newShared)()) { m_type.m_newShared = newShared; }
    void SetOtherForm(bool (*read)(ErasedPointer, const Value&, void*), ErasedPointer reader);

    void AddEnumerator(std::string_view name, std::int64_t value);

    /// `signature` is "Name(first, second = default)"; see `Type::Method`.
    void AddMethod(std::string_view signature, Overload overload);
    void AddProperty(std::string_view name, bool isStatic, Overload getter, Overload setter);
    void AddVariable(std::string_view name, Member::Kind kind, bool isStatic, const Variable& variable,
                     Overload setter);

    /// Makes the type findable by its name.
    void Publish();

    /// For `ENGINE_REGISTER_ENUM`: the members' names are separated by commas.
    static bool RegisterEnum(const std::type_info& type, std::string_view names, std::span<const std::int64_t> values);

private:
    Member& AddMember(std::string_view name, Member::Kind kind);
    [[noreturn]] void Fail(std::string_view member, std::string_view problem) const;

    TypeInfo& m_type;
};

} // namespace Engine
