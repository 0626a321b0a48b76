/*
 * Prints and compares weak references to retainers, and reads them from script values.
 */
#include "content/assets/RetainerReference.h"

#include "engine/script/LuaLifeline.h"

#include <fmt/core.h>

namespace VEXA::Asset {

std::string RetainerReference::ToString() const {
    // A retainer that has died prints the same as a reference that never named one.
    if (!IsAlive()) return "nobody";
    return m_object ? m_object->ToString() : fmt::format("the instance at {:#x}", m_hashCode);
}

bool RetainerReference::operator==(const RetainerReference& other) const {
    // An address may come to be used again; a weak pointer's owner cannot.
    return m_object == other.m_object && m_hashCode == other.m_hashCode && !m_instance.owner_before(other.m_instance) &&
           !other.m_instance.owner_before(m_instance);
}

} // namespace VEXA::Asset

bool Engine::Convert<VEXA::Asset::RetainerReference>::Read(const Value& value, VEXA::Asset::RetainerReference& out) {
    switch (value.GetKind()) {
    case Value::Kind::None:
    case Value::Kind::Object: out = value.AsObject(); return true;
    case Value::Kind::Shared: out = value.Owner(); return true;
    // A table is followed through its lifeline. The locked pointer is a temporary and the
    // reference keeps only a weak one, so it does not prolong the lifeline.
    case Value::Kind::Table: out = Lua::LifelineOf(value.To<Table>()).lock(); return true;
    default: return false;
    }
}
