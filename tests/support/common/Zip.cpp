#include "support/common/Zip.h"

#include "engine/base/io/Files.h"
#include "support/common/Paths.h"

#include <zip.h>

namespace Test {

using namespace Engine;

Bytes Zip(const std::vector<std::pair<std::string, Bytes>>& files, bool isCompressed) {
    const TempFolder folder;
    zip_t* zip = zip_open((folder / "a.zip").c_str(), ZIP_CREATE, nullptr);
    for (const auto& [name, bytes] : files) {
        const auto index = zip_file_add(zip, name.c_str(), zip_source_buffer(zip, bytes.data(), bytes.size(), 0), 0);
        zip_set_file_compression(zip, index, isCompressed ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
    }
    zip_close(zip);
    return Files::Read(folder / "a.zip");
}

} // namespace Test
