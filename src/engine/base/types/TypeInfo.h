#pragma once

#include "engine/base/types/Member.h"

namespace Engine {

/// Everything that is known of a class or an enumeration at run time. Written once through `Type<T>`, it serves
/// template loading, cloning, the script binding, field access by name and messages by name.
class TypeInfo {
public:
    explicit TypeInfo(std::string fullName) : m_fullName(std::move(fullName)) {}
    TypeInfo(const TypeInfo&) = delete;

    /// "VEXA.Utility.Timer" and "Timer".
    const std::string& FullName() const { return m_fullName; }
    std::string_view Name() const { return std::string_view(m_fullName).substr(m_fullName.rfind('.') + 1); }

    bool IsDescribed() const { return m_isDescribed; }
    const TypeInfo* Base() const { return m_base; }
    bool IsA(const TypeInfo& base) const;

    /// The type's own members, in the order of their description.
    const std::vector<std::unique_ptr<Member>>& Members() const { return m_members; }

    /// Own or inherited; a class's member hides its base's of the same name.
    const Member* FindMember(std::string_view name) const;

    /// A public field; not a private one, and not a property.
    const Member* FindField(std::string_view name) const;

    /// What templates set and clones copy, a base's fields first.
    std::vector<const Member*> Fields() const;

    /// An enumeration's members, in order.
    const OrderedMap<std::string, std::int64_t>& Enumerators() const { return m_enumerators; }

    /// A new object of the class; none when it is abstract or no object class.
    Object* NewObject() const { return m_newObject ? m_newObject() : nullptr; }

    /// A new shared instance of the class; none when it cannot be made without arguments.
    Value NewShared() const { return m_newShared ? m_newShared() : Value(); }

    /// From a pointer to exactly this type to one to `base`; none when that is no base.
    void* CastUp(void* instance, const TypeInfo& base) const;

    /// A pointer to exactly this type within `object`; none when the object is not of it.
    void* InstanceIn(Object* object) const { return object && m_instanceIn ? m_instanceIn(*object) : nullptr; }

    /// Reads a form that the class accepts beside its fields; see `Type::ReadAlso`.
    bool ReadOtherForm(const Value& value, void* out) const { return m_readAlso && m_readAlso(m_reader, value, out); }

private:
    friend class TypeBuilder;

    std::string m_fullName;
    bool m_isDescribed = false;
    const TypeInfo* m_base = nullptr;
    std::vector<std::unique_ptr<Member>> m_members;
    OrderedMap<std::string, std::int64_t> m_enumerators;

    void* (*m_toBase)(void*) = nullptr;
    void* (*m_instanceIn)(Object&) = nullptr;
    Object* (*m_newObject)() = nullptr;
    Value (*m_newShared)() = nullptr;
    bool (*m_readAlso)(ErasedPointer, const Value&, void*) = nullptr;
    ErasedPointer m_reader;
};

} // namespace Engine
