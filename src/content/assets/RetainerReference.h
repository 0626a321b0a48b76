#pragma once

#include "engine/base/types/Value.h"

namespace VEXA::Asset {

/// Someone on whose behalf a bundle stays loaded, held weakly: an engine object, anything owned by a shared
/// pointer, or a script table. References compare by the identity of their retainer, also after its death.
class RetainerReference {
public:
    RetainerReference() = default;
    RetainerReference(std::nullptr_t) {}
    RetainerReference(const Engine::Object* object) : m_object(object) {}
    RetainerReference(const Engine::Object& object) : m_object(object) {}

    template <class T>
    RetainerReference(Engine::Handle<T> object) : m_object(object) {}

    template <class T>
    RetainerReference(const std::shared_ptr<T>& instance) : m_instance(instance), m_hashCode(HashOf(instance.get())) {}

    /// True when this names nobody, which is not the same as naming someone who has died.
    bool IsNone() const { return m_object.Id() == 0 && m_hashCode == 0; }
    bool IsAlive() const { return m_object || !m_instance.expired(); }

    /// The retainer, if it is a live engine object.
    Engine::Object* TargetObject() const { return m_object.Get(); }

    std::string ToString() const;
    std::size_t HashCode() const { return m_hashCode ^ m_object.Id(); }
    bool operator==(const RetainerReference& other) const;

private:
    friend struct Engine::Convert<RetainerReference>;

    static std::size_t HashOf(const void* address) { return reinterpret_cast<std::uintptr_t>(address); }

    Engine::Handle<Engine::Object> m_object;
    std::weak_ptr<const void> m_instance;
    std::size_t m_hashCode = 0;
};

} // namespace VEXA::Asset

template <>
struct std::hash<VEXA::Asset::RetainerReference> {
    std::size_t operator()(const VEXA::Asset::RetainerReference& retainer) const { return retainer.HashCode(); }
};

template <>
struct Engine::Convert<VEXA::Asset::RetainerReference> {
    static std::string Name() { return "object, table or nil"; }
    static bool Read(const Value& value, VEXA::Asset::RetainerReference& out);
};
