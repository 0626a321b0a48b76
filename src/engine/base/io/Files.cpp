#include "engine/base/io/Files.h"

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/io/TreeRemoval.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>

namespace Engine::Files {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view LogTag = "Files";

void Warn(std::string_view line) {
    Log::Tagged(LogChannel::Warning, LogTag, line);
}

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
    OpenFile(int descriptor, const std::string& path) : m_path(path), m_descriptor(descriptor) {}
    OpenFile(const OpenFile&) = delete;
    ~OpenFile() { ::close(m_descriptor); }

    int Descriptor() const { return m_descriptor; }
    const std::string& Path() const { return m_path; }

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

/// What an open file holds from `offset` on, at most `length` bytes.
Bytes ReadFrom(const OpenFile& file, const struct stat& status, std::uint64_t offset, std::size_t length) {
    const auto size = static_cast<std::uint64_t>(status.st_size);
    Bytes bytes(std::min<std::uint64_t>(length, size - std::min(offset, size)), '\0');
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t count = ::pread(file.Descriptor(), bytes.data() + filled, bytes.size() - filled,
                                      static_cast<off_t>(offset + filled));
        if (count == 0) break;
        if (count > 0) filled += static_cast<std::size_t>(count);
        else if (errno != EINTR) Fail("read", file.Path());
    }
    bytes.resize(filled);
    return bytes;
}

/// The kept folder and the watch over the folders in it, for every thread.
struct Keeping {
    std::mutex mutex;
    std::uint64_t lastNumber = 0;
    std::string root;
    std::string located; ///< the root with its links followed
    std::uint64_t rootNumber = 0;
    std::shared_ptr<const LossWatch::Forget> forget;
    std::uint64_t forgetNumber = 0;
};

// Never destroyed, as a worker may still be writing while statics go.
Keeping& TheKeeping() {
    static auto* keeping = new Keeping;
    return *keeping;
}

/// Without a "/" at its end, which would lead through a link there.
std::string Trimmed(std::string path) {
    while (path.size() > 1 && path.ends_with('/')) path.pop_back();
    return path;
}

std::string Normal(const std::string& path) {
    return path.empty() ? std::string() : Trimmed(fs::absolute(path).lexically_normal());
}

/// By their names alone.
bool IsInside(std::string_view path, std::string_view folder) {
    return !folder.empty() && path.size() > folder.size() && path.starts_with(folder) && path[folder.size()] == '/';
}

std::string KeptRoot() {
    const std::lock_guard lock(TheKeeping().mutex);
    return TheKeeping().root;
}

/// A path of more than a few hundred bytes keeps its start and its end in a line, which stays readable.
std::string Readable(std::string_view path) {
    constexpr std::size_t Longest = 300, KeptOfEachEnd = 120;
    if (path.size() <= Longest) return std::string(path);
    const auto isInsideACharacter = [&](std::size_t at) {
        return (static_cast<unsigned char>(path[at]) & 0xC0) == 0x80;
    };
    std::size_t start = KeptOfEachEnd, end = path.size() - KeptOfEachEnd;
    while (start > 0 && isInsideACharacter(start)) --start;
    while (end < path.size() && isInsideACharacter(end)) ++end;
    return fmt::format("{}…{}", path.substr(0, start), path.substr(end));
}

/// Where an entry lies, its folder's links and ".." followed as the system follows them: what the entry is, link or
/// not, is not judged here.
std::string Located(const std::string& path) {
    fs::path entry = fs::absolute(path);
    if (!entry.has_filename()) entry = entry.parent_path();
    std::error_code failure;
    const fs::path folder = fs::weakly_canonical(entry.parent_path(), failure);
    return failure ? Normal(path) : (folder / entry.filename()).lexically_normal().string();
}

/// What stands in the place of a folder is set aside, once the watch has had what the folder held forgotten.
void MendFolderPlace(const std::string& path) {
    std::shared_ptr<const LossWatch::Forget> forget;
    {
        const std::lock_guard lock(TheKeeping().mutex);
        forget = TheKeeping().forget;
    }
    if (forget) (*forget)(path);
    SetAsideAsDamaged(Kind::Folder, path);
}

/// For a folder that is to be made inside the kept folder: mends what breaks its way, or stands in its place. True
/// when there was something.
bool MendFolder(const std::string& path) {
    if (!IsKept(path)) return false;
    std::optional<std::string> broken = FindBreakOnTheWay(KeptRoot(), path);
    if (!broken && IsOtherThan(Kind::Folder, path)) broken = Normal(path);
    // A link on the way may lead out of the kept folder.
    if (!broken || !IsKept(*broken)) return false;
    MendFolderPlace(*broken);
    return true;
}

void MakeFolders(const std::string& path, std::error_code& failure) {
    fs::create_directories(path, failure);
    if (failure && MendFolder(path)) fs::create_directories(path, failure);
}

/// For a file whose folder could not be reached, with that reason: true when something in its way was mended.
bool MendFolderOf(const std::string& path, int code) {
    if (code != ENOTDIR && code != ENOENT) return false;
    const std::string folder = fs::path(path).parent_path();
    if (!MendFolder(folder)) return false;
    std::error_code failure;
    fs::create_directories(folder, failure);
    return !failure;
}

/// For a file that could not be opened at `path`, with that reason: true when something in its way was mended.
bool MendFilePlace(const std::string& path, int code) {
    if (!IsKept(path)) return false;
    if (MendFolderOf(path, code)) return true;
    // A folder, a link to one, or a link that leads nowhere.
    std::error_code failure;
    const bool isLink = fs::is_symlink(fs::symlink_status(path, failure));
    if (code != EISDIR && !(isLink && (code == ELOOP || code == ENOENT || code == ENOTDIR))) return false;
    SetAsideAsDamaged(Kind::File, path);
    return true;
}

int OpenToWrite(const std::string& path) {
    for (int mended = 0;; ++mended) {
        const int descriptor = ::open(path.c_str(), ForWriting | O_CLOEXEC, 0666);
        if (descriptor >= 0) return descriptor;
        const int code = errno;
        if (mended == 2 || !MendFilePlace(path, code)) Fail("open", path, code);
    }
}

[[noreturn]] void FailAsNoFile(const std::string& path) {
    throw Error("cannot open '{}': it is no file, and is not in the data folder", path);
}

/// Frees the name of a file that is made anew, and never touches what a link there leads to: a file there is what a
/// write that stopped left behind, and goes silently; anything else goes with a warning. Outside the kept folder only
/// a file is taken. It throws, with the reason, when the name stays taken.
void FreeName(const std::string& path) {
    struct stat status{};
    if (::lstat(path.c_str(), &status) != 0) {
        if (errno != ENOENT) Fail("open", path);
        return;
    }
    if (S_ISREG(status.st_mode)) {
        if (::unlink(path.c_str()) != 0 && errno != ENOENT) Fail("open", path);
        return;
    }
    if (!IsKept(path)) FailAsNoFile(path);
    Warn(fmt::format("'{}' should be a file, and is removed", path));
    Remove(path);
}

/// Made anew and exclusively, so that no open follows a link or waits for the other end of a pipe.
int CreateAnew(const std::string& path) {
    for (int tries = 0;; ++tries) {
        const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0) return descriptor;
        const int code = errno;
        // What was cleared out of the way came back meanwhile, twice.
        if (tries == 2) Fail("open", path, code);
        if (code == EEXIST) FreeName(path);
        else if (!IsKept(path) || !MendFolderOf(path, code)) Fail("open", path, code);
    }
}

/// A plain file at `path`, reached without a link and opened without waiting, cut to at most `keep` bytes; none where
/// anything else stands there, or nothing. A file of the client's own must have one name alone, and is none wherever it
/// cannot be opened, to be made anew. One that a script chose and that cannot be opened throws, unless it was replaced
/// since it was looked at.
std::optional<ReceivingFile> OpenPlainFile(const std::string& path, std::uintmax_t keep, bool isOwn) {
    struct stat status{};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        // Replaced by a link, by nothing, by a folder, or by a pipe or a socket.
        if (isOwn || errno == ELOOP || errno == ENOENT || errno == EISDIR || errno == ENXIO) return std::nullopt;
        Fail("open", path);
    }
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || (isOwn && status.st_nlink != 1)) {
        ::close(descriptor);
        return std::nullopt;
    }
    const std::uintmax_t kept = std::min(keep, static_cast<std::uintmax_t>(status.st_size));
    if (::ftruncate(descriptor, static_cast<off_t>(kept)) != 0 || ::lseek(descriptor, 0, SEEK_END) < 0) {
        const int code = errno;
        ::close(descriptor);
        Fail("write", path, code);
    }
    return ReceivingFile{descriptor, kept};
}

/// For a rename that failed with that reason: true when something in the way of `to` was mended.
bool MendTarget(const std::string& from, const std::string& to, int code) {
    if (!IsKept(to)) return false;
    std::error_code failure;
    const bool movesFolder = fs::is_directory(fs::symlink_status(from, failure));
    if (code == EISDIR && !movesFolder) {
        SetAsideAsDamaged(Kind::File, to);
        return true;
    }
    if (code == ENOTDIR && movesFolder && IsOtherThan(Kind::Folder, to)) {
        MendFolderPlace(Normal(to));
        return true;
    }
    return MendFolderOf(to, code);
}

/// Mends what stands in the way at most twice, and gives the reason of a failure that remains; 0 on success.
int Rename(const std::string& from, const std::string& to) {
    for (int mended = 0;; ++mended) {
        if (std::rename(from.c_str(), to.c_str()) == 0) return 0;
        const int code = errno;
        if (mended == 2 || !MendTarget(from, to, code)) return code;
    }
}

template <class Fill>
void Replace(const std::string& path, Fill fill) {
    const std::string draft = path + ".draft";
    // Only the draft that this made is removed again.
    const int descriptor = CreateAnew(draft);
    try {
        fill(OpenFile(descriptor, draft));
        if (const int code = Rename(draft, path)) Fail("replace", path, code);
    } catch (const std::exception&) {
        ::unlink(draft.c_str());
        throw;
    }
}

std::string FolderOf(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path();
    return folder.empty() ? "." : folder;
}

/// By its name alone, as though no link stood on its way below the root, whichever way the root is named.
bool IsBelowTheRoot(const std::string& path) {
    std::string root, located;
    {
        const std::lock_guard lock(TheKeeping().mutex);
        root = TheKeeping().root;
        located = TheKeeping().located;
    }
    const std::string normal = Normal(path);
    return IsInside(normal, root) || IsInside(normal, located);
}

std::string WhatIsLeft(const std::string& path, const RemovalFailure& left, bool isTriedAgain) {
    return fmt::format("'{}' cannot be removed{}: {}{}", Readable(path),
                       isTriedAgain ? ", and is tried again at the next start" : "",
                       std::generic_category().message(left.code),
                       left.path == path ? "" : fmt::format(", at '{}'", Readable(left.path)));
}

/// The bin is the file layer's own, and whatever stands in its place goes.
bool ClearTheBinsPlace(const std::string& bin) {
    struct stat status{};
    if (::lstat(bin.c_str(), &status) != 0 || S_ISDIR(status.st_mode)) return false;
    Warn(fmt::format("'{}' should be a folder, and is removed", bin));
    return std::remove(bin.c_str()) == 0;
}

/// Unique to the moment and the process, so that what earlier starts left in the bin is seldom met.
std::string UniqueName(const std::string& path) {
    static std::atomic<std::uint32_t> s_count = 0;
    constexpr std::size_t KeptOfTheName = 100;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return fmt::format("{:x}-{}-{}", std::chrono::duration_cast<std::chrono::nanoseconds>(now).count(), ++s_count,
                       fs::path(path).filename().string().substr(0, KeptOfTheName));
}

/// Where the folder at `path` went, in one step; none when it cannot go there, as when it may not be written in
/// itself, or is where another file system is mounted.
std::optional<std::string> IntoTheBin(const std::string& path) {
    const std::string bin = Join(KeptRoot(), Bin);
    for (int tries = 0; tries < 8; ++tries) {
        if (::mkdir(bin.c_str(), 0777) != 0 && errno != EEXIST) return std::nullopt;
        // A link there would lead what is thrown away out of the data folder.
        struct stat status{};
        if (::lstat(bin.c_str(), &status) != 0) continue;
        if (!S_ISDIR(status.st_mode)) {
            if (!ClearTheBinsPlace(bin)) return std::nullopt;
            continue;
        }
        const std::string entry = Join(bin, UniqueName(path));
        if (std::rename(path.c_str(), entry.c_str()) == 0) return entry;
        const int code = errno;
        // Another discard removed the bin as it found it empty, or the name was taken.
        if (code != ENOENT && code != EEXIST && code != ENOTEMPTY && code != ENOTDIR) break;
    }
    // The bin is there only while it holds something. Another discard that made it meanwhile makes it again.
    ::rmdir(bin.c_str());
    return std::nullopt;
}

void EmptyTheBin() {
    const std::string root = KeptRoot();
    if (root.empty()) return;
    const std::string bin = Join(root, Bin);
    struct stat status{};
    if (::lstat(bin.c_str(), &status) != 0) return;
    if (!S_ISDIR(status.st_mode)) {
        ClearTheBinsPlace(bin);
        return;
    }
    if (const auto left = RemoveTree(bin)) Warn(WhatIsLeft(bin, *left, true));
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
    return ReadFrom(file, status, offset, length);
}

std::optional<Bytes> ReadIfFile(const std::string& path) {
    struct stat status{};
    // A link that leads round in a circle is no file either.
    if (::stat(path.c_str(), &status) != 0 ? errno != ELOOP : S_ISDIR(status.st_mode)) return std::nullopt;
    if (S_ISREG(status.st_mode)) {
        // Checked again once it is open, as it may have been replaced in between.
        const OpenFile file(path, O_RDONLY | O_NONBLOCK | O_NOCTTY);
        if (::fstat(file.Descriptor(), &status) != 0) Fail("read", path);
        if (S_ISREG(status.st_mode)) return ReadFrom(file, status, 0, std::numeric_limits<std::size_t>::max());
    }
    if (IsKept(path))
        Log::Tagged(LogChannel::Error, LogTag,
                    fmt::format("'{}' is damaged: it should be a file, and counts as missing", path));
    else Warn(fmt::format("'{}' is no file, and counts as missing", path));
    return std::nullopt;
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
    MakeFolders(fs::path(path).parent_path(), reportedByTheOpen);
    OpenFile(OpenToWrite(path), path).Write(bytes);
}

void CreateFolders(const std::string& path) {
    std::error_code failure;
    MakeFolders(path, failure);
    if (failure) throw Error("cannot create the folder '{}': {}", path, failure.message());
}

ReceivingFile OpenToReceive(const std::string& path, std::uintmax_t keep) {
    CreateFolders(fs::absolute(path).parent_path());
    if (IsKept(path)) {
        // Only a file that the client was receiving is gone on from: it never gives one a second name.
        if (keep > 0)
            if (const auto file = OpenPlainFile(path, keep, true)) return *file;
        return {CreateAnew(path), 0};
    }
    // Each try meets what stands there as it was replaced, if it was.
    for (int tries = 0; tries < 3; ++tries) {
        if (const auto file = OpenPlainFile(path, keep, false)) return *file;
        struct stat status{};
        if (::lstat(path.c_str(), &status) == 0) {
            if (!S_ISREG(status.st_mode)) FailAsNoFile(path);
            continue;
        }
        if (errno != ENOENT) Fail("open", path);
        const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0) return {descriptor, 0};
        if (errno != EEXIST) Fail("open", path);
    }
    throw Error("cannot open '{}': what stands there keeps changing", path);
}

void Move(const std::string& from, const std::string& to) {
    if (const int code = Rename(from, to))
        throw Error("cannot move '{}' to '{}': {}", from, to, std::generic_category().message(code));
}

bool IsKept(const std::string& path) {
    std::string root;
    {
        const std::lock_guard lock(TheKeeping().mutex);
        root = TheKeeping().located;
    }
    return IsInside(Located(path), root);
}

bool IsOtherThan(Kind kind, const std::string& path) {
    std::error_code absent;
    const fs::file_type wanted = kind == Kind::File ? fs::file_type::regular : fs::file_type::directory;
    return fs::exists(fs::symlink_status(path, absent)) && fs::status(path, absent).type() != wanted;
}

std::optional<std::string> FindBreakOnTheWay(const std::string& root, const std::string& path) {
    const fs::path base = Normal(root);
    const fs::path relative = fs::path(Normal(path)).lexically_relative(base);
    if (relative.empty() || *relative.begin() == "..") return std::nullopt;
    fs::path at = base;
    for (auto part = relative.begin(); part != relative.end() && std::next(part) != relative.end(); ++part) {
        at /= *part;
        std::error_code absent;
        if (!fs::exists(fs::symlink_status(at, absent))) return std::nullopt;
        if (!fs::is_directory(fs::status(at, absent))) return at.string();
    }
    return std::nullopt;
}

std::string SetAside(const std::string& path) {
    // Through a link, the entry may lie elsewhere.
    if (!IsKept(path)) throw Error("'{}' is not in the data folder, and is left where it is", path);
    const std::string aside = path + ".damaged";
    Discard(aside);
    std::error_code failure;
    fs::rename(path, aside, failure);
    if (failure) throw Error("cannot move '{}' aside: {}", path, failure.message());
    return aside;
}

void SetAsideAsDamaged(Kind kind, const std::string& path) {
    const std::string_view should = kind == Kind::File ? "file" : "folder";
    if (!IsKept(path))
        throw Error("'{}' is damaged: it should be a {}, but is not in the data folder, and is left where it is", path,
                    should);
    Log::Tagged(
        LogChannel::Error, LogTag,
        fmt::format("'{}' is damaged: it should be a {}, and is moved aside to '{}.damaged'", path, should, path));
    SetAside(path);
}

void Remove(const std::string& given) {
    const std::string path = Trimmed(given);
    struct stat status{};
    if (::lstat(path.c_str(), &status) != 0 && (errno == ENOENT || errno == ENOTDIR)) return;
    const bool isKept = IsKept(path);
    // Through a link on the way, what stands there lies elsewhere, and is none of the client's.
    if (!isKept && IsBelowTheRoot(path))
        throw Error("'{}' is not in the data folder, and is left where it is", Readable(path));
    const bool isKeptFolder = isKept && S_ISDIR(status.st_mode);
    const std::optional<std::string> binned = isKeptFolder ? IntoTheBin(path) : std::nullopt;
    const std::optional<RemovalFailure> left = RemoveTree(binned.value_or(path));
    if (!binned) {
        if (left) throw Error(WhatIsLeft(path, *left, false));
        return;
    }
    // Gone once it is empty, so that the data folder holds no more than before.
    ::rmdir(fs::path(*binned).parent_path().c_str());
    if (left) Warn(WhatIsLeft(path, *left, true));
}

void Discard(const std::string& path) noexcept {
    try {
        Remove(path);
    } catch (const Error& failure) {
        Warn(failure.what());
    } catch (const std::exception& failure) {
        Warn(fmt::format("'{}' cannot be removed: {}", Readable(path), failure.what()));
    }
}

bool DiscardUnless(Kind kind, const std::string& path) {
    if (!IsKept(path) || !IsOtherThan(kind, path)) return false;
    Discard(path);
    return true;
}

bool SetAsideUnless(Kind kind, const std::string& path) {
    if (!IsOtherThan(kind, path)) return false;
    SetAsideAsDamaged(kind, path);
    return true;
}

KeptFolder::KeptFolder(const std::string& root) {
    Keeping& keeping = TheKeeping();
    std::string normal = Normal(root);
    std::error_code failure;
    std::string located = normal.empty() ? "" : Trimmed(fs::weakly_canonical(normal, failure));
    if (failure) located = normal;
    {
        const std::lock_guard lock(keeping.mutex);
        m_number = ++keeping.lastNumber;
        keeping.root = std::move(normal);
        keeping.located = std::move(located);
        keeping.rootNumber = m_number;
    }
    EmptyTheBin();
}

KeptFolder::~KeptFolder() {
    Keeping& keeping = TheKeeping();
    const std::lock_guard lock(keeping.mutex);
    if (keeping.rootNumber != m_number) return;
    keeping.root.clear();
    keeping.located.clear();
}

LossWatch::LossWatch(Forget forget) {
    Keeping& keeping = TheKeeping();
    auto shared = std::make_shared<const Forget>(std::move(forget));
    const std::lock_guard lock(keeping.mutex);
    m_number = ++keeping.lastNumber;
    keeping.forget = std::move(shared);
    keeping.forgetNumber = m_number;
}

LossWatch::~LossWatch() {
    Keeping& keeping = TheKeeping();
    std::shared_ptr<const Forget> gone;
    const std::lock_guard lock(keeping.mutex);
    if (keeping.forgetNumber == m_number) gone = std::exchange(keeping.forget, nullptr);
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
