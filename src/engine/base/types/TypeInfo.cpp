/*
 * Answers questions about a type by following its links to its base until one is null. Lookups
 * start at the type itself, so the nearest member wins, while Fields starts at the root.
 */
#include "engine/base/types/TypeInfo.h"

namespace Engine {

bool Detail::IsA(const TypeInfo& type, const TypeInfo& base) {
    return type.IsA(base);
}

bool TypeInfo::IsA(const TypeInfo& base) const {
    const TypeInfo* type = this;
    while (type && type != &base) type = type->m_base;
    return type != nullptr;
}

const Member* TypeInfo::FindMember(std::string_view name) const {
    for (const auto& member : m_members)
        if (member->Name() == name) return member.get();
    return m_base ? m_base->FindMember(name) : nullptr;
}

const Member* TypeInfo::FindField(std::string_view name) const {
    const Member* member = FindMember(name);
    // The kind is checked after the lookup, so a private field or a property hides a base's public
    // field of the same name.
    return member && member->IsField() && member->IsPublic() ? member : nullptr;
}

std::vector<const Member*> TypeInfo::Fields() const {
    std::vector<const Member*> fields = m_base ? m_base->Fields() : std::vector<const Member*>();
    for (const auto& member : m_members)
        if (member->IsField()) fields.push_back(member.get());
    return fields;
}

void* TypeInfo::CastUp(void* instance, const TypeInfo& base) const {
    if (this == &base) return instance;
    // Each step converts the pointer, since a base may lie at another address within the instance.
    return m_base ? m_base->CastUp(m_toBase(instance), base) : nullptr;
}

} // namespace Engine
