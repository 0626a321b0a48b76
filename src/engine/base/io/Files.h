#pragma once

#include "engine/base/io/Bytes.h"

#include <functional>
#include <limits>
#include <optional>

/// Whole-file access for any thread. A failure throws an `Error` that names the file and the reason.
///
/// Inside the kept folder (see `KeptFolder`) the client alone makes the entries, so what a write meets there of the
/// wrong kind is damage, mended on the way rather than a reason to fail: a folder in the place of a file that is
/// written, or a file in the place of a folder that is made (or of one on the way to it), is logged as an error and
/// set aside, and the write goes on. Elsewhere such a write fails.
///
/// A draft ("<path>.draft", where a file is written before it takes the file's place) is the file layer's own scratch,
/// and always made anew: whatever stands at its name is removed itself, never what it leads to, and nothing is ever
/// written through it. Outside the kept folder only a file there is taken, and anything else fails the write. What
/// the client throws away goes through `Discard`, whose failure never stops it.
namespace Engine::Files {

/// True for a regular file.
bool Exists(const std::string& path);

/// At most `length` bytes from `offset` on; fewer when the file ends before.
Bytes Read(const std::string& path, std::uint64_t offset = 0,
           std::size_t length = std::numeric_limits<std::size_t>::max());

/// The whole file, for a record of the client's own: none where no file stands. It never waits on what stands there
/// instead: a named pipe, a socket, a device or a link that loops counts as missing, and is named in a line (an error
/// inside the kept folder); the next write replaces it. A folder counts as missing too, without a line, as the write
/// that meets it names it.
std::optional<Bytes> ReadIfFile(const std::string& path);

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

/// A file open for writing at its end, as `OpenToReceive` gives it.
struct ReceivingFile {
    int descriptor;      ///< the caller's to close
    std::uintmax_t kept; ///< the length of what it held that it keeps
};

/// Opens the file at `path` that the caller fills by other means, as a download does, with its folders made: for
/// writing after the first `keep` bytes of what a plain file there holds, or after all of it where it holds less.
/// Nothing is written through a link, and the open never waits on what stands there.
///
/// Inside the kept folder the file is the client's own, as a draft is: unless a plain file there is gone on from,
/// whatever stands at its name is removed itself, never what it leads to, with a warning where it was no file, and the
/// file is made anew, keeping nothing. Elsewhere the caller chose the place: a plain file there is cut to what it
/// keeps, and anything else, a link included, fails the open.
ReceivingFile OpenToReceive(const std::string& path, std::uintmax_t keep);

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
/// missing; that path is returned. What was set aside there before is thrown away. Only inside the kept folder.
std::string SetAside(const std::string& path);

/// Logs what stands at `path` as damaged, as it should be of that kind, and sets it aside. Outside the kept folder
/// it throws, and the one line that its failure makes says so.
void SetAsideAsDamaged(Kind kind, const std::string& path);

/// `SetAsideAsDamaged` for what is not of that kind. True when it was.
bool SetAsideUnless(Kind kind, const std::string& path);

/// Removes what the client has thrown away: a file, a link (never what it leads to), a folder with all that it holds
/// however deep, or anything else. A folder inside the kept folder is first moved into its `Bin`, under a name of its
/// own, so that its place is free at once, and a client that stops meanwhile never finds a part of it there. The
/// removal does its best: what it cannot remove is named in one warning with the reason, and stays, in the bin to be
/// tried again at the next start. What a link on the way leads to outside the kept folder is left alone, with a
/// warning. It never throws.
void Discard(const std::string& path) noexcept;

/// `Discard` for a caller that must know that the name is free: a failure to free it throws, naming the path and the
/// reason, in the words of the warning that `Discard` would give. What stays in the bin is named as `Discard` names it.
void Remove(const std::string& path);

/// `Discard` for what stands at `path` inside the kept folder but is not of that kind. True when there was something.
bool DiscardUnless(Kind kind, const std::string& path);

/// The folder of the kept folder where what is thrown away waits to be removed. It is there only while it holds
/// something.
constexpr std::string_view Bin = "Discarded";

/// While it lives, its folder is the kept folder. The engine keeps its data folder; there is one at a time. As it
/// begins, it empties the folder's `Bin` of what earlier starts could not remove.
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
