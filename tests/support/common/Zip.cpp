#include "support/common/Zip.h"

#include "engine/base/Error.h"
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

Bytes Declaring(Bytes archive, std::string_view name, std::uint32_t size) {
    // Where the local header and the central directory's record keep the plain size, the name's length and the name.
    constexpr struct {
        std::string_view signature;
        std::size_t size, nameLength, name;
    } Headers[] = {{"PK\3\4", 22, 26, 30}, {"PK\1\2", 24, 28, 46}};
    const auto at = [&](std::size_t offset) { return static_cast<std::uint8_t>(archive.at(offset)); };
    int changed = 0;
    for (const auto& header : Headers)
        for (std::size_t start = archive.find(header.signature); start != Bytes::npos;
             start = archive.find(header.signature, start + 1)) {
            const std::size_t nameLength = at(start + header.nameLength) | at(start + header.nameLength + 1) << 8;
            if (archive.substr(start + header.name, nameLength) != name) continue;
            for (std::size_t i = 0; i < sizeof(size); ++i)
                archive[start + header.size + i] = static_cast<char>(size >> 8 * i);
            ++changed;
        }
    if (changed != 2) throw Error("the archive has no single entry '{}'", name);
    return archive;
}

} // namespace Test
