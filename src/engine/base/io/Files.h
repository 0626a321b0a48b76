#pragma once

#include "engine/base/io/Bytes.h"

#include <functional>
#include <limits>

/// Whole-file access for any thread. A failure throws an `Error` that names the file and the reason.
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

/// One "/" between the parts; an empty part gives the other.
std::string Join(std::string_view first, std::string_view second);

/// True for a relative path that cannot leave the folder it is joined to.
bool StaysInside(std::string_view relativePath);

} // namespace Engine::Files
