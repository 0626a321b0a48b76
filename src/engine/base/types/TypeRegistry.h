#pragma once

#include "engine/base/types/TypeInfo.h"

#include <map>

namespace Engine {

/// Every described type, by name. It is complete when `main` begins.
class TypeRegistry {
public:
    using Index = std::map<std::string, const TypeInfo*, std::less<>>;

    static const TypeInfo* Find(std::string_view fullName);

    /// Sorted by full name.
    static const Index& All();

    /// True when some type's full name begins with `name` and a dot.
    static bool IsNamespace(std::string_view name);

    /// The object's own class if that is described, else the nearest base that is.
    static const TypeInfo& ClosestDescribed(const Object& object);

private:
    friend class TypeBuilder;

    static void Publish(const TypeInfo& type);
};

} // namespace Engine
