#pragma once

#include <string>

namespace Engine {
template <class T>
class Type;
}

namespace VEXA::Proto {
class PatchVersionInfoEntry;
}

namespace VEXA::Patch {

/// The client's own state of an entry of the patch list, which is kept in the entry's `localInfo`.
class PatchVersionInfoExtension {
public:
    /// Nothing is downloaded and nothing verified. The path stays.
    static void Reset(Proto::PatchVersionInfoEntry& entry);

    /// Where the archive is downloaded to: unless the entry has a path already, the file in the patch cache that is
    /// named like the end of its first URL. Throws when that is no plain file name.
    static std::string GetLocalPath(Proto::PatchVersionInfoEntry& entry);

    static void Describe(Engine::Type<PatchVersionInfoExtension>& type);
};

} // namespace VEXA::Patch
