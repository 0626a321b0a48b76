#pragma once

#include <optional>
#include <string>

namespace Engine::Files {

/// What a removal had to leave: the first entry that it could not remove, and the system's reason.
struct RemovalFailure {
    std::string path;
    int code;
};

/// Removes what stands at `path`, which does not end in "/": a file, a link (never what it leads to), anything else
/// that is no folder, or a folder with all that it holds, however deep. A few folders are open at a time, whatever the
/// depth, and each is reached from the one above it rather than by its whole path, which may be longer than the system
/// takes. It goes into no other mount on the way, nor into one at `path` itself: neither another file system nor a
/// folder mounted from the same one, as the system's list of mounts tells. It goes on past what it cannot remove, and
/// returns the first thing that it had to leave, or none when it left nothing.
///
/// The file layer's own: what the client throws away goes through `Files::Discard`.
std::optional<RemovalFailure> RemoveTree(const std::string& path);

} // namespace Engine::Files
