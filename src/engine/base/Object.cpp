/*
 * Carries an object through its life: the constructor enters it in the object table, destruction
 * tears it down and retires it, and the C++ destructor gives the slot back later. The table does
 * the bookkeeping; this code decides when each step happens.
 */
#include "engine/base/Object.h"

#include "engine/base/Log.h"
#include "engine/base/ObjectTable.h"
#include "engine/base/types/Type.h"

namespace Engine {

ENGINE_REGISTER(Object);

void Object::Describe(Type<Object>& type) {
    type.Property("instanceId", &Object::Id)
        .Property("name", &Object::Name)
        .Method("GetType()", [](Object& self) { return &self.GetType(); })
        .Method("ToString()", &Object::ToString)
        .Method("DestroyNow()", &Object::DestroyNow)
        .Method("DestroyAtEndOfFrame()", &Object::DestroyAtEndOfFrame)
        .Method("IsAlive()", [](const Value& self) { return self.AsObject() != nullptr; });
}

Object::Object() : m_id(ObjectTable::Add(*this)) {}

Object::~Object() {
    ObjectTable::Remove(*this);
}

std::string Object::ToString() const {
    return fmt::format("{} ({})", Name(), GetType().FullName());
}

void Object::DestroyNow() {
    if (m_life != Life::Alive) return;
    if (Object& target = DestructionTarget(); &target != this) return target.DestroyNow();
    // Set before TearDown, so a hook that calls DestroyNow again returns at the first check
    // instead of tearing down twice.
    m_life = Life::Dying;
    Contained([this] { TearDown(); });
    ObjectTable::Retire(*this);
}

void Object::DestroyAtEndOfFrame() {
    if (m_life == Life::Alive) ObjectTable::DestroyLater(*this);
}

void Object::TakeIdentityOf(Object& other) {
    // The ids must be swapped first: Retire then clears the id this object used to have, while
    // handles to `other` find this one. The TearDown of `other` is not run.
    ObjectTable::Swap(*this, other);
    ObjectTable::Retire(other);
}

const TypeInfo& Object::ResolveType() const {
    m_type = &TypeRegistry::ClosestDescribed(*this);
    return *m_type;
}

} // namespace Engine
