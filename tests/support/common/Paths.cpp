/*
 * Finds paths in the repository and the build, and makes folders for tests, both temporary ones
 * and nests of great depth.
 */
#include "support/common/Paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <utility>

namespace Test {

namespace fs = std::filesystem;

fs::path SourcePath(std::string_view relative) {
    return fs::path(VEXA_SOURCE_DIR) / relative;
}

fs::path BuildPath(std::string_view relative) {
    return fs::path(VEXA_BUILD_DIR) / relative;
}

void MakeNest(const fs::path& path, int depth) {
    fs::create_directories(path);
    int folder = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Each level is reached from its parent's descriptor, so no path grows with the depth. A
    // failed step shows when the nested folder cannot be opened, which ends the loop with -1.
    for (int level = 0; level < depth && folder >= 0; ++level) {
        close(openat(folder, "file", O_WRONLY | O_CREAT | O_CLOEXEC, 0666));
        mkdirat(folder, "nested-folder", 0777);
        // The child is opened before its parent is closed, so the number of open descriptors does
        // not grow with the depth.
        close(std::exchange(folder, openat(folder, "nested-folder", O_RDONLY | O_DIRECTORY | O_CLOEXEC)));
    }
    if (folder < 0) throw std::system_error(errno, std::generic_category(), path);
    close(folder);
}

TempFolder::TempFolder() {
    std::string name = fs::temp_directory_path() / "vexa-XXXXXX";
    // Replaces the X's in place, hence the name in a string of its own.
    if (!mkdtemp(name.data())) throw std::system_error(errno, std::generic_category(), name);
    m_path = name;
}

TempFolder::~TempFolder() {
    // A destructor must not throw, so a failed removal goes unreported.
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

} // namespace Test
