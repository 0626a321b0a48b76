/*
 * Holds the process-wide table of types. DeclareType creates entries by C++ type, and Publish
 * makes them findable by name. Find asks the published types first, then the sources in the order
 * they were added.
 */
#include "engine/base/types/TypeRegistry.h"

#include "engine/base/Error.h"

#include <algorithm>
#include <typeindex>
#include <unordered_map>

namespace Engine {
namespace {

struct Registry {
    std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> declared;
    std::unordered_map<const std::type_info*, const TypeInfo*> closest;
    TypeRegistry::Index byName;
    std::vector<TypeRegistry::Source> sources;
};

// Filled during static initialisation and never destroyed.
Registry& TheRegistry() {
    // Built on first call, so registrations in different source files work in whatever order their
    // static initialisers run.
    static auto* registry = new Registry;
    return *registry;
}

} // namespace

TypeInfo& Detail::DeclareType(const std::type_info& type) {
    std::unique_ptr<TypeInfo>& entry = TheRegistry().declared[type];
    // Later calls for the same type get the same entry, so several builders can add to one
    // TypeInfo.
    if (!entry) entry = std::make_unique<TypeInfo>(DottedName(type));
    return *entry;
}

const TypeInfo* Detail::FindDescribed(const std::type_info& type) {
    const auto& declared = TheRegistry().declared;
    const auto found = declared.find(type);
    return found != declared.end() && found->second->IsDescribed() ? found->second.get() : nullptr;
}

bool TypeRegistry::AddSource(Source source) {
    TheRegistry().sources.push_back(source);
    return true;
}

const TypeInfo* TypeRegistry::Find(std::string_view fullName) {
    if (const auto found = All().find(fullName); found != All().end()) return found->second;
    for (const Source& source : TheRegistry().sources)
        if (const TypeInfo* type = source.find(fullName)) return type;
    return nullptr;
}

const TypeRegistry::Index& TypeRegistry::All() {
    return TheRegistry().byName;
}

bool TypeRegistry::IsNamespace(std::string_view name) {
    const std::string prefix = fmt::format("{}.", name);
    // The index is sorted, so the first name not below "VEXA." shows whether one starts with it.
    // The dot keeps "VEXA.Util" from matching "VEXA.Utility.Timer".
    const auto next = All().lower_bound(prefix);
    if (next != All().end() && next->first.starts_with(prefix)) return true;
    return std::ranges::any_of(TheRegistry().sources, [&](const Source& source) { return source.isNamespace(name); });
}

const TypeInfo& TypeRegistry::ClosestDescribed(const Object& object) {
    // A reference into the cache, so each assignment below also stores the answer for the object's
    // class.
    const TypeInfo*& closest = TheRegistry().closest[&typeid(object)];
    if (!closest) closest = Detail::FindDescribed(typeid(object));
    if (closest) return *closest;

    closest = &TypeOf<Object>();
    for (const auto& [name, type] : All())
        if (type->IsA(*closest) && type->InstanceIn(const_cast<Object*>(&object))) closest = type;
    return *closest;
}

void TypeRegistry::Publish(const TypeInfo& type) {
    // `emplace` leaves an existing entry alone, so a second type of the same name throws instead
    // of replacing the first.
    if (!TheRegistry().byName.emplace(type.FullName(), &type).second)
        throw std::logic_error("two types are registered as " + type.FullName());
}

} // namespace Engine
