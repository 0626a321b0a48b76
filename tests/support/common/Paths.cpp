#include "support/common/Paths.h"

#include <cstdlib>

namespace Test {

namespace fs = std::filesystem;

fs::path SourcePath(std::string_view relative) {
    return fs::path(VEXA_SOURCE_DIR) / relative;
}

fs::path BuildPath(std::string_view relative) {
    return fs::path(VEXA_BUILD_DIR) / relative;
}

TempFolder::TempFolder() {
    std::string name = fs::temp_directory_path() / "vexa-XXXXXX";
    if (!mkdtemp(name.data())) throw std::system_error(errno, std::generic_category(), name);
    m_path = name;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

} // namespace Test
