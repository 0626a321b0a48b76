/*
 * Finds a member once by name, then reads or writes it, or one field of its value, through the
 * kept pointer.
 */
#include "engine/animation/PropertyPath.h"

#include "engine/base/Error.h"
#include "engine/base/types/TypeInfo.h"

namespace Engine {

PropertyPath::PropertyPath(const TypeInfo& type, std::string_view path) {
    // Only the first dot splits: "localPosition.x" gives "localPosition" and "x".
    const std::size_t dot = path.find('.');
    const std::string_view name = path.substr(0, dot);
    m_member = type.FindMember(name);
    if (!m_member || !m_member->IsPublic() || !m_member->IsWritable())
        throw Error("{} has no writable property '{}'", type.FullName(), name);
    if (dot != std::string_view::npos) m_partName = path.substr(dot + 1);
}

Value PropertyPath::Get(Handle<Object> object) const {
    const Value whole = m_member->Get(*object);
    return m_partName.empty() ? whole : PartOf(whole).Get(whole);
}

void PropertyPath::Set(Handle<Object> object, const Value& value) const {
    const Value self = *object;
    if (m_partName.empty()) return m_member->Set(self, value);
    // The part is changed in the value that was read and the whole is written back, so the change
    // also reaches a member that hands out a copy: x = 5 turns (1, 2, 3) into (5, 2, 3).
    const Value whole = m_member->Get(self);
    PartOf(whole).Set(whole, value);
    m_member->Set(self, whole);
}

const Member& PropertyPath::PartOf(const Value& whole) const {
    // Looked up on first use, as the type comes from the value, and kept from then on.
    if (!m_part && whole.InstanceType()) m_part = whole.InstanceType()->FindField(m_partName);
    if (!m_part) throw Error("{} has no part '{}'", m_member->FullName(), m_partName);
    return *m_part;
}

} // namespace Engine
