#include "content/update/PatchArchive.h"

#include "engine/base/io/Files.h"

#include <zip.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>

namespace VEXA::Patch::PatchArchive {
namespace {

namespace fs = std::filesystem;
using namespace Engine;

constexpr std::size_t ChecksumBlockSize = 4096;
constexpr std::size_t UnpackBlockSize = 256 * 1024;
constexpr std::uint64_t Unlimited = std::numeric_limits<std::uint64_t>::max();

/// A zip name parts its folders with "/" alone. One with "\" comes from a faulty or hostile packer, and where that
/// is a separator as well the name would lead elsewhere; so it has to stay inside read either way.
bool StaysInsideWithBackslashes(std::string name) {
    std::ranges::replace(name, '\\', '/');
    return Files::StaysInside(fs::path(name).lexically_normal().string());
}

class Reader {
public:
    explicit Reader(const std::string& path) : m_path(path) {
        int code = 0;
        m_archive.reset(zip_open(path.c_str(), ZIP_RDONLY, &code));
        if (m_archive) return;
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const std::string reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        Fail(reason);
    }

    /// In the archive's order, each without "." and "..". That of a folder ends in "/".
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (zip_int64_t index = 0; index < zip_get_num_entries(m_archive.get(), 0); ++index) {
            const char* name = zip_get_name(m_archive.get(), index, 0);
            if (!name) Fail(zip_strerror(m_archive.get()));
            const std::string normal = fs::path(name).lexically_normal();
            const bool isFileWithoutName = !std::string_view(name).ends_with('/') && (normal.empty() || normal == ".");
            if (isFileWithoutName || !Files::StaysInside(normal) || !StaysInsideWithBackslashes(name))
                Fail(fmt::format("the entry '{}' is outside the destination", name));
            names.push_back(normal == "." ? "./" : normal);
        }
        return names;
    }

    /// Before anything is written: an archive that holds a file and a folder of one name contradicts itself. What it
    /// meets in its folder of the other kind is damage, which the file layer mends as it writes.
    void RequireOneKindForEachName(const std::vector<std::string>& names) const {
        std::set<fs::path> folders;
        for (const std::string& name : names)
            for (fs::path way = fs::path(name).parent_path(); !way.empty(); way = way.parent_path())
                folders.insert(way);
        for (const std::string& name : names)
            if (!name.ends_with('/') && folders.contains(fs::path(name)))
                Fail(fmt::format("the entry '{}' is a file, and a folder of other entries", name));
    }

    /// Before anything is written, so that an archive that cannot fit does not fill the device part-way.
    void RequireRoom(std::uint64_t room, const std::string& folder) const {
        std::uint64_t needed = 0;
        for (zip_int64_t index = 0; index < zip_get_num_entries(m_archive.get(), 0); ++index) {
            const std::uint64_t size = Stat(index).size;
            needed = size > Unlimited - needed ? Unlimited : needed + size;
        }
        if (needed > room)
            Fail(fmt::format("its entries take {} bytes, more than the {} free for '{}'", needed, room, folder));
    }

    void Unpack(std::size_t index, const std::string& target, const CancellationToken& cancellation) {
        const zip_stat_t declared = Stat(index);
        const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> entry(zip_fopen_index(m_archive.get(), index, 0),
                                                                      zip_fclose);
        if (!entry) Fail(zip_strerror(m_archive.get()));
        // The read that finds the end also checks the entry's own CRC, so a damaged entry replaces nothing. Nor does
        // one that holds more than its header declares, which the library would go on inflating.
        std::uint64_t unpacked = 0;
        Files::WriteInPieces(target, [&] {
            ThrowIfCancelled(cancellation);
            const zip_int64_t count = zip_fread(entry.get(), m_block.data(), m_block.size());
            if (count < 0) Fail(zip_file_strerror(entry.get()));
            unpacked += static_cast<std::uint64_t>(count);
            if (unpacked > declared.size)
                Fail(fmt::format("the entry '{}' holds more than the {} bytes that its header declares", declared.name,
                                 declared.size));
            return ByteView(m_block.data(), static_cast<std::size_t>(count));
        });
    }

private:
    /// The entry's name, and the size that its header declares.
    zip_stat_t Stat(zip_int64_t index) const {
        zip_stat_t stat;
        if (zip_stat_index(m_archive.get(), index, 0, &stat) != 0) Fail(zip_strerror(m_archive.get()));
        constexpr zip_uint64_t Needed = ZIP_STAT_NAME | ZIP_STAT_SIZE;
        if ((stat.valid & Needed) != Needed) Fail("an entry declares no size");
        return stat;
    }

    [[noreturn]] void Fail(std::string_view reason) const { throw Error("cannot unpack '{}': {}", m_path, reason); }

    std::string m_path;
    std::unique_ptr<zip_t, void (*)(zip_t*)> m_archive{nullptr, zip_discard};
    Bytes m_block = Bytes(UnpackBlockSize, '\0');
};

/// Clears the way for `name` of what the run itself made of the other kind, and notes what it makes: the file, and
/// the folders that were not there before. What is thrown away lies in the data folder, where alone a run makes
/// anything.
void ClearWithinRun(const fs::path& folder, const std::string& name, Made& made) {
    const bool isFolder = name.ends_with('/');
    const fs::path entry = isFolder ? fs::path(name).parent_path() : fs::path(name);
    std::vector<fs::path> way;
    for (fs::path part = entry.parent_path(); !part.empty(); part = part.parent_path()) way.push_back(part);
    if (isFolder && !entry.empty() && entry != ".") way.insert(way.begin(), entry);
    std::error_code absent;
    for (auto part = way.rbegin(); part != way.rend(); ++part) {
        const fs::path at = folder / *part;
        if (!fs::exists(fs::symlink_status(at, absent))) made.insert(*part);
        else if (made.contains(*part)) Files::DiscardUnless(Files::Kind::Folder, at);
    }
    if (isFolder) return;
    if (made.contains(entry)) Files::DiscardUnless(Files::Kind::File, folder / entry);
    made.insert(entry);
}

} // namespace

std::uint32_t Checksum(const std::string& path) {
    if (!Files::Exists(path)) return 0;
    std::ifstream file(path, std::ios::binary);
    std::array<char, ChecksumBlockSize> block;
    std::uint32_t crc = 0;
    while (file) {
        file.read(block.data(), block.size());
        crc = Crc32({block.data(), static_cast<std::size_t>(file.gcount())}, crc);
    }
    if (!file.eof() || file.bad()) throw Error("cannot read '{}'", path);
    return crc;
}

void Extract(const std::string& path, const std::string& folder, std::uint64_t room,
             const CancellationToken& cancellation, Made* made) {
    Reader reader(path);
    const std::vector<std::string> names = reader.Names();
    reader.RequireOneKindForEachName(names);
    reader.RequireRoom(room, folder);
    Made madeHere;
    std::vector<std::string> written;
    for (std::size_t index = 0; index < names.size(); ++index) {
        ClearWithinRun(folder, names[index], made ? *made : madeHere);
        const fs::path target = fs::path(folder) / names[index];
        Files::CreateFolders(target.parent_path());
        if (target.has_filename()) reader.Unpack(index, written.emplace_back(target), cancellation);
    }
    // The archive is about to be recorded as applied, and a battery may run out at any time.
    for (const std::string& file : written) {
        ThrowIfCancelled(cancellation);
        Files::Flush(file);
    }
}

} // namespace VEXA::Patch::PatchArchive
