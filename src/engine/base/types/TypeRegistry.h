#pragma once

#include "engine/base/types/TypeInfo.h"

#include <map>

namespace Engine {

/// Every described type, by name. It is complete when `main` begins, but for what a `Source` describes on demand.
class TypeRegistry {
public:
    using Index = std::map<std::string, const TypeInfo*, std::less<>>;

    /// Answers for a family of types that is too large to describe at start-up. It is asked about unknown names.
    struct Source {
        const TypeInfo* (*find)(std::string_view fullName);
        bool (*isNamespace)(std::string_view name);
    };

    /// During static initialisation only.
    static bool AddSource(Source source);

    static const TypeInfo* Find(std::string_view fullName);

    /// Sorted by full name; without the types of a `Source`.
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
