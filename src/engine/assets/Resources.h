#pragma once

#include "engine/base/Service.h"
#include "engine/base/async/Task.h"

#include <map>

namespace Engine {

class Bundle;

/// The resources folder: assets that ship with the application, are found by path without a manifest, and stay
/// loaded once they have been asked for.
class Resources final : public Service {
public:
    static constexpr std::string_view Folder = "Resources";
    static constexpr std::string_view Extension = ".bundle";

    /// "Path" or "Path.name"; none when there is no such asset. Throws when its file is damaged.
    static Object* Load(std::string_view reference, const TypeInfo& type);

    template <class T>
    static T* Load(std::string_view reference) {
        return static_cast<T*>(Load(reference, TypeOf<T>()));
    }

    /// Has the engine let go of memory that nothing uses any more. Done once the frame's destroyed objects are freed.
    static Task<> ReleaseUnused();

    static void Describe(Type<Resources>& type);

private:
    Bundle* Open(std::string_view path);

    std::map<std::string, Handle<Bundle>, std::less<>> m_bundles;
};

} // namespace Engine
