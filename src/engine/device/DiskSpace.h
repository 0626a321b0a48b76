#pragma once

#include "engine/base/Service.h"

#include <cstdint>
#include <limits>
#include <string>

namespace Engine {

/// What the file systems can still take, for a large write to be refused before it fills the device part-way and
/// starves everything else on it. Main thread only.
class DiskSpace final : public Service {
public:
    /// The bytes that the file system of `path` can still take from the application. The path need not exist yet:
    /// then its nearest folder that does is asked. Throws when the system cannot tell.
    static std::uint64_t FreeAt(const std::string& path);

    /// For tests of a fuller device: until the engine ends, no file system has room for more than this.
    static void Limit(std::uint64_t bytes);

private:
    std::uint64_t m_limit = std::numeric_limits<std::uint64_t>::max();
};

} // namespace Engine
