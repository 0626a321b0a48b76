#pragma once

#include "engine/base/io/Bytes.h"

#include <functional>
#include <limits>
#include <optional>

/// Whole-file access for any thread. A failure throws an `Error` that names the file and the reason.
///
/// Inside the kept folder (see `KeptFolder`) the client alone makes the entries, so what a write meets there of the
/// wrong kind is damage, mended on the way rather than a reason to fail: a draft that is no file is removed, with a
/// warning; a folder in the place of a file that is written, or a file in the place of a folder that is made (or of
/// one on the way to it), is logged as an error and set aside, and the write goes on. Elsewhere such a write fails.
namespace Engine::Files {

/// True for a regular file.
bool Exists(const std::string& path);

/// At most `length` bytes from `offset` on; fewer when the file ends before.
Bytes Read(const std::string& path, std::uint64_t offset = 0,
           std::size_t length = std::numeric_limits<std::size_t>::max());

/// Replaces the file in one step: after a crash, a full disk or a loss of power it is the old file or the new one,
/// never a part. It returns once the new file is on the disk.
void WriteAtomically(const std::string& path, ByteView bytes);

/// The same for content that `next` gives piece by piece, until an empty one. It does not wait for the disk: only
/// after `Flush` would the file outlast a loss of power.
void WriteInPieces(const std::string& path, const std::function<ByteView()>& next);
void Flush(const std::string& path);

/// Puts the folder's entries on the disk: the files that were made, renamed or removed in it.
void FlushFolder(const std::string& path);

/// Writes a file that is not worth a flush to the disk, making its folders if need be.
void Write(const std::string& path, ByteView bytes);

/// Makes the folder and those on its way that are missing.
void CreateFolders(const std::string& path);

/// Readies the place of a file that the caller writes by other means: its folders, and no folder in its place.
void PrepareFile(const std::string& path);

/// Renames a file or folder in one step, replacing a file at `to`.
void Move(const std::string& from, const std::string& to);

enum class Kind { File, Folder };

/// True when something stands at `path` that is not of that kind, a link that leads nowhere included.
bool IsOtherThan(Kind kind, const std::string& path);

/// True when `path` lies inside the kept folder, its folder's links and ".." followed as the system follows them.
bool IsKept(const std::string& path);

/// Of the entries below `root` on the way to `path`, the first that stands but is no folder; none when the way is
/// whole as far as it goes.
std::optional<std::string> FindBreakOnTheWay(const std::string& root, const std::string& path);

/// Moves what stands at `path` aside, to the path followed by ".damaged", so that the client can go on as if it were
/// missing; that path is returned. Only inside the kept folder.
std::string SetAside(const std::string& path);

/// Logs what stands at `path` as damaged, as it should be of that kind, and sets it aside.
void SetAsideAsDamaged(Kind kind, const std::string& path);

/// `SetAsideAsDamaged` for what is not of that kind. True when it was.
bool SetAsideUnless(Kind kind, const std::string& path);

/// While it lives, its folder is the kept folder. The engine keeps its data folder; there is one at a time.
class KeptFolder {
public:
    explicit KeptFolder(const std::string& root);
    KeptFolder(const KeptFolder&) = delete;
    KeptFolder& operator=(const KeptFolder&) = delete;
    ~KeptFolder();

private:
    std::uint64_t m_number;
};

/// While it lives, `forget` is told of each folder inside the kept folder that a write finds as something else, on
/// the thread that writes and before that is set aside: what the folder held is gone, and what records it is to be
/// forgotten first. `forget` must not throw. There is one at a time.
class LossWatch {
public:
    using Forget = std::function<void(const std::string& folder)>;

    explicit LossWatch(Forget forget);
    LossWatch(const LossWatch&) = delete;
    LossWatch& operator=(const LossWatch&) = delete;
    ~LossWatch();

private:
    std::uint64_t m_number;
};

/// One "/" between the parts; an empty part gives the other.
std::string Join(std::string_view first, std::string_view second);

/// True for a relative path that cannot leave the folder it is joined to.
bool StaysInside(std::string_view relativePath);

} // namespace Engine::Files
