#include "engine/base/io/TreeRemoval.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <compare>
#include <cstdio>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine::Files {
namespace {

/// Folders open at once: the deepest ones on the way down. One above them that was closed is opened again from
/// below, through its "..", when the walk comes back to it.
constexpr std::size_t MostOpen = 8;

/// Where a folder lies.
struct Place {
    dev_t device;
    ino_t inode;

    auto operator<=>(const Place&) const = default;
};

/// Looks at the entry `name` of `folder`, never following a link there, or at the folder itself for "". Returns 0, or
/// the system's reason where it cannot look.
int Locate(int folder, const char* name, Place& place) {
    struct stat status{};
    if (::fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW | (*name ? 0 : AT_EMPTY_PATH)) != 0) return errno;
    place = {status.st_dev, status.st_ino};
    return 0;
}

/// All that the file at `path` holds, read to its end, as the system's own files tell no size; empty where it cannot be
/// read whole. Large pieces leave a list that changes meanwhile the fewest chances to be read in two states.
std::string ReadAll(const char* path) {
    constexpr std::size_t Piece = 64 * 1024;
    const int file = ::open(path, O_RDONLY | O_CLOEXEC);
    if (file < 0) return {};
    std::string text;
    for (;;) {
        const std::size_t filled = text.size();
        text.resize(filled + Piece);
        const ssize_t count = ::read(file, text.data() + filled, Piece);
        text.resize(filled + static_cast<std::size_t>(std::max<ssize_t>(count, 0)));
        if (count == 0) break;
        if (count < 0 && errno != EINTR) {
            text.clear();
            break;
        }
    }
    ::close(file);
    return text;
}

/// The fifth field of a line of the system's list of mounts, where a blank, a tab, a line break or a backslash of the
/// name is written as a backslash and three octal digits.
std::string MountPointOf(std::string_view line) {
    for (int field = 0; field < 4; ++field) {
        const std::size_t blank = line.find(' ');
        if (blank == std::string_view::npos) return {};
        line.remove_prefix(blank + 1);
    }
    line = line.substr(0, line.find(' '));
    const auto isOctal = [&](std::size_t at) { return at < line.size() && line[at] >= '0' && line[at] <= '7'; };
    std::string point;
    for (std::size_t at = 0; at < line.size(); ++at) {
        if (line[at] == '\\' && isOctal(at + 1) && isOctal(at + 2) && isOctal(at + 3)) {
            point += static_cast<char>((line[at + 1] - '0') * 64 + (line[at + 2] - '0') * 8 + (line[at + 3] - '0'));
            at += 3;
        } else {
            point += line[at];
        }
    }
    return point;
}

/// The places of what is mounted at the open folder `top` or below it, by the system's list of mounts. A folder mounted
/// from the same file system has the device of the one that holds it, so it is known only by the place of the folder
/// that it shows; should that folder lie in the walk's way too, it is left as well, since emptying it would empty the
/// mount. None where the list cannot be read, or does not name the top.
std::set<Place> MountedAtOrBelow(int top) {
    char path[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(top);
    const ssize_t length = ::readlink(link.c_str(), path, sizeof path);
    if (length <= 0 || static_cast<std::size_t>(length) == sizeof path) return {};
    const std::string folder(path, static_cast<std::size_t>(length));
    const std::string prefix = folder == "/" ? folder : folder + "/";
    std::set<Place> mounted;
    const std::string list = ReadAll("/proc/self/mountinfo");
    for (std::size_t start = 0, end; start < list.size(); start = end + 1) {
        end = std::min(list.find('\n', start), list.size());
        const std::string point = MountPointOf(std::string_view(list).substr(start, end - start));
        if (point != folder && !point.starts_with(prefix)) continue;
        // Looked at from the top, so that a mount point deep in the tree is not too long a path to reach.
        const std::string below = point.substr(std::min(prefix.size(), point.size()));
        Place place{};
        if (Locate(top, below.c_str(), place) == 0) mounted.insert(place);
    }
    return mounted;
}

/// A folder on the way down from the top.
struct Level {
    std::string name; ///< in the folder above, or the whole path at the top
    Place place;
    DIR* stream; ///< none while it is closed for the sake of deeper ones
    /// What could not be removed, not to be tried again when the folder is read anew.
    std::set<std::string, std::less<>> left;
};

/// Depth first, removing each entry from the folder that holds it. The open folders are always the deepest ones.
class Walk {
public:
    Walk() = default;
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;

    ~Walk() {
        for (const Level& level : m_levels)
            if (level.stream) ::closedir(level.stream);
    }

    std::optional<RemovalFailure> Remove(const std::string& path) {
        struct stat status{};
        if (::lstat(path.c_str(), &status) != 0)
            return errno == ENOENT || errno == ENOTDIR ? std::nullopt : Failure(path, errno);
        if (!S_ISDIR(status.st_mode)) return RemoveFile(path);

        const int top = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (top < 0) {
            const int code = errno;
            // It is no longer a folder, or is gone; or it may not be read, which keeps nothing from going if empty.
            if (code == ENOTDIR || code == ELOOP) return RemoveFile(path);
            if (code == EACCES && (::rmdir(path.c_str()) == 0 || errno == ENOENT)) return std::nullopt;
            return Failure(path, code);
        }
        // What is mounted there is not the client's to empty.
        Place above{};
        int code = Locate(top, "", m_top);
        if (code == 0) code = Locate(top, "..", above);
        if (code == 0) m_mounted = MountedAtOrBelow(top);
        if (code == 0 && (m_top.device != above.device || m_mounted.contains(m_top))) code = EXDEV;
        if (code != 0) {
            ::close(top);
            return Failure(path, code);
        }
        Enter(top, path);
        while (!m_levels.empty()) Step();
        if (::rmdir(path.c_str()) != 0 && errno != ENOENT) Note(path, errno);
        // Someone else may have removed it meanwhile.
        if (m_failure && ::lstat(path.c_str(), &status) != 0 && errno == ENOENT) return std::nullopt;
        return m_failure;
    }

private:
    static std::optional<RemovalFailure> Failure(const std::string& path, int code) {
        return RemovalFailure{path, code};
    }

    static std::optional<RemovalFailure> RemoveFile(const std::string& path) {
        return std::remove(path.c_str()) == 0 || errno == ENOENT ? std::nullopt : Failure(path, errno);
    }

    void Note(const std::string& path, int code) {
        if (!m_failure) m_failure = RemovalFailure{path, code};
    }

    /// Of an entry of the deepest folder, or of that folder itself.
    std::string PathOf(std::string_view name) const {
        std::string path;
        for (const Level& level : m_levels) path.append(path.empty() ? "" : "/").append(level.name);
        return name.empty() ? path : path.append("/").append(name);
    }

    void Keep(Level& level, std::string_view name, int code) {
        Note(PathOf(name), code);
        level.left.emplace(name);
    }

    /// Takes over `descriptor`, the folder `name` of the deepest one (or the top, named by its path), or keeps it
    /// there when it cannot be read.
    void Enter(int descriptor, std::string_view name) {
        Place place{};
        DIR* stream = nullptr;
        int code = Locate(descriptor, "", place);
        // Something is mounted there, whose content is not the client's to remove.
        if (code == 0 && (place.device != m_top.device || m_mounted.contains(place))) code = EXDEV;
        else if (code == 0 && !(stream = ::fdopendir(descriptor))) code = errno;
        if (code != 0) {
            ::close(descriptor);
            if (m_levels.empty()) Note(std::string(name), code);
            else Keep(m_levels.back(), name, code);
            return;
        }
        if (m_open == MostOpen) {
            Level& shallowest = m_levels[m_levels.size() - m_open];
            ::closedir(std::exchange(shallowest.stream, nullptr));
            --m_open;
        }
        m_levels.push_back({std::string(name), place, stream, {}});
        ++m_open;
    }

    void Step() {
        Level& level = m_levels.back();
        errno = 0;
        const dirent* entry = ::readdir(level.stream);
        if (!entry) {
            // What a folder that cannot be read holds stays, and so does the folder.
            if (errno != 0) Note(PathOf(""), errno);
            return Ascend();
        }
        const std::string_view name = entry->d_name;
        if (name == "." || name == ".." || level.left.contains(name)) return;
        const int folder = ::dirfd(level.stream);
        bool isFolder = entry->d_type == DT_DIR;
        if (entry->d_type == DT_UNKNOWN) {
            struct stat status{};
            isFolder = ::fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(status.st_mode);
        }
        if (!isFolder && (::unlinkat(folder, entry->d_name, 0) == 0 || errno == ENOENT)) return;
        if (!isFolder && errno != EISDIR) return Keep(level, name, errno);
        Descend(std::string(name));
    }

    void Descend(const std::string& name) {
        Level& level = m_levels.back();
        const int folder = ::dirfd(level.stream);
        const int child = ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (child >= 0) return Enter(child, name);
        const int code = errno;
        if (code == ENOENT) return;
        // It was replaced by something else since it was read.
        if ((code == ENOTDIR || code == ELOOP) && (::unlinkat(folder, name.c_str(), 0) == 0 || errno == ENOENT)) return;
        // A folder that may not be read can still go when it is empty.
        if (code == EACCES && ::unlinkat(folder, name.c_str(), AT_REMOVEDIR) == 0) return;
        Keep(level, name, code);
    }

    /// The deepest folder is read to its end: it goes from the one above.
    void Ascend() {
        Level done = std::move(m_levels.back());
        m_levels.pop_back();
        if (m_levels.empty()) {
            ::closedir(done.stream);
            --m_open;
            return;
        }
        Level& above = m_levels.back();
        if (!above.stream)
            if (const int code = Reopen(above, done)) return Abandon(done, code);
        ::closedir(done.stream);
        --m_open;
        if (::unlinkat(::dirfd(above.stream), done.name.c_str(), AT_REMOVEDIR) == 0 || errno == ENOENT) return;
        Keep(above, done.name, errno);
    }

    /// Through the ".." of the folder below, which must still lead to the same folder. Read anew from its start, it
    /// lacks what was removed, and knows what was left. Returns 0 once it is open again, or the reason it is not.
    int Reopen(Level& above, const Level& below) {
        const int descriptor = ::openat(::dirfd(below.stream), "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (descriptor < 0) return errno;
        Place place{};
        if (const int code = Locate(descriptor, "", place)) {
            ::close(descriptor);
            return code;
        }
        // The way back up was moved while the walk was below it.
        const bool isSame = place == above.place;
        if (isSame) above.stream = ::fdopendir(descriptor);
        if (!above.stream) {
            const int code = isSame ? errno : ESTALE;
            ::close(descriptor);
            return code;
        }
        ++m_open;
        return 0;
    }

    /// The way back up is lost: what is left above stays.
    void Abandon(Level& done, int code) {
        Note(PathOf(done.name), code);
        ::closedir(done.stream);
        --m_open;
        for (Level& level : m_levels)
            if (level.stream) ::closedir(std::exchange(level.stream, nullptr));
        m_levels.clear();
        m_open = 0;
    }

    std::vector<Level> m_levels;
    std::size_t m_open = 0;
    Place m_top{};
    std::set<Place> m_mounted;
    std::optional<RemovalFailure> m_failure;
};

} // namespace

std::optional<RemovalFailure> RemoveTree(const std::string& path) {
    return Walk().Remove(path);
}

} // namespace Engine::Files
