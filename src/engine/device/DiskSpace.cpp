/*
 * Asks the file system of a path for its free bytes, and caps them by the limit if one was set.
 */
#include "engine/device/DiskSpace.h"

#include "engine/base/Error.h"

#include <algorithm>
#include <filesystem>

namespace Engine {

std::uint64_t DiskSpace::FreeAt(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    // With only /data present, /data/a/b climbs to /data. The root has no relative part, which
    // ends the climb.
    fs::path existing = fs::absolute(path, error);
    while (!error && existing.has_relative_path() && !fs::exists(existing, error)) existing = existing.parent_path();
    const std::uint64_t available = error ? 0 : fs::space(existing, error).available;
    if (error) throw Error("cannot tell the free space for '{}': {}", path, error.message());
    const DiskSpace* limited = Services::Find<DiskSpace>();
    return limited ? std::min(available, limited->m_limit) : available;
}

void DiskSpace::Limit(std::uint64_t bytes) {
    Services::Use<DiskSpace>().m_limit = bytes;
}

} // namespace Engine
