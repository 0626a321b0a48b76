#pragma once

#include "engine/base/types/Value.h"

namespace Engine {

class Member;

/// A described field or property by name, or one field of the record that it holds: "alpha", "localPosition.x".
/// Reading and writing look nothing up.
class PropertyPath {
public:
    /// Throws when `type` has no public, writable member of that name.
    PropertyPath(const TypeInfo& type, std::string_view path);

    /// Both throw for a part that the member does not have, and for a destroyed object.
    Value Get(Handle<Object> object) const;
    void Set(Handle<Object> object, const Value& value) const;

private:
    const Member& PartOf(const Value& whole) const;

    const Member* m_member;
    std::string m_partName;
    mutable const Member* m_part = nullptr;
};

} // namespace Engine
