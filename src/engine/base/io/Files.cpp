#include "engine/base/io/Files.h"

#include "engine/base/Error.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace Engine::Files {
namespace {

[[noreturn]] void Fail(std::string_view verb, const std::string& path, int code = errno) {
    throw Error("cannot {} '{}': {}", verb, path, std::generic_category().message(code));
}

constexpr int ForWriting = O_WRONLY | O_CREAT | O_TRUNC;

class OpenFile {
public:
    OpenFile(const std::string& path, int flags)
        : m_path(path), m_descriptor(::open(path.c_str(), flags | O_CLOEXEC, 0666)) {
        if (m_descriptor < 0) Fail("open", path);
    }
    OpenFile(const OpenFile&) = delete;
    ~OpenFile() { ::close(m_descriptor); }

    int Descriptor() const { return m_descriptor; }

    void Write(ByteView bytes) const {
        while (!bytes.empty()) {
            const ssize_t written = ::write(m_descriptor, bytes.data(), bytes.size());
            if (written >= 0) bytes.remove_prefix(static_cast<std::size_t>(written));
            else if (errno != EINTR) Fail("write", m_path);
        }
    }

    void Flush() const {
        if (::fsync(m_descriptor) != 0) Fail("write", m_path);
    }

private:
    const std::string& m_path;
    int m_descriptor;
};

template <class Fill>
void Replace(const std::string& path, Fill fill) {
    const std::string draft = path + ".draft";
    try {
        fill(OpenFile(draft, ForWriting));
        if (std::rename(draft.c_str(), path.c_str()) != 0) Fail("replace", path);
    } catch (const std::exception&) {
        ::unlink(draft.c_str());
        throw;
    }
}

std::string FolderOf(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path();
    return folder.empty() ? "." : folder;
}

} // namespace

bool Exists(const std::string& path) {
    struct stat status{};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

Bytes Read(const std::string& path, std::uint64_t offset, std::size_t length) {
    const OpenFile file(path, O_RDONLY);
    struct stat status{};
    if (::fstat(file.Descriptor(), &status) != 0) Fail("read", path);
    if (S_ISDIR(status.st_mode)) Fail("read", path, EISDIR);

    const auto size = static_cast<std::uint64_t>(status.st_size);
    Bytes bytes(std::min<std::uint64_t>(length, size - std::min(offset, size)), '\0');
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t count = ::pread(file.Descriptor(), bytes.data() + filled, bytes.size() - filled,
                                      static_cast<off_t>(offset + filled));
        if (count == 0) break;
        if (count > 0) filled += static_cast<std::size_t>(count);
        else if (errno != EINTR) Fail("read", path);
    }
    bytes.resize(filled);
    return bytes;
}

void WriteAtomically(const std::string& path, ByteView bytes) {
    Replace(path, [&](const OpenFile& file) {
        file.Write(bytes);
        file.Flush();
    });
    // The new name is an entry of the folder, and would otherwise reach the disk whenever the system pleases.
    FlushFolder(FolderOf(path));
}

void WriteInPieces(const std::string& path, const std::function<ByteView()>& next) {
    Replace(path, [&](const OpenFile& file) {
        for (ByteView piece = next(); !piece.empty(); piece = next()) file.Write(piece);
        // Lets the disk begin, so that a flush finds little left to do.
        ::sync_file_range(file.Descriptor(), 0, 0, SYNC_FILE_RANGE_WRITE);
    });
}

void Flush(const std::string& path) {
    OpenFile(path, O_RDONLY).Flush();
}

void FlushFolder(const std::string& path) {
    const OpenFile folder(path, O_RDONLY | O_DIRECTORY);
    // Some file systems cannot flush a folder, and then have nothing better to offer.
    if (::fsync(folder.Descriptor()) != 0 && errno != EINVAL) Fail("write", path);
}

void Write(const std::string& path, ByteView bytes) {
    std::error_code reportedByTheOpen;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), reportedByTheOpen);
    OpenFile(path, ForWriting).Write(bytes);
}

std::string Join(std::string_view first, std::string_view second) {
    const bool separate = !first.empty() && !second.empty() && !first.ends_with('/');
    return fmt::format("{}{}{}", first, separate ? "/" : "", second);
}

bool StaysInside(std::string_view relativePath) {
    if (relativePath.starts_with('/') || relativePath.find('\0') != std::string_view::npos) return false;
    return fmt::format("/{}/", relativePath).find("/../") == std::string::npos;
}

} // namespace Engine::Files
