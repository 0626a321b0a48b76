#pragma once

#include <filesystem>
#include <vector>

namespace Pack {

/// Turns source trees into the content folder that the client reads, in place of what was packed there before.
/// Faulty content throws an `Error` with the file and the place, and leaves the output as it was.
void PackContent(const std::vector<std::filesystem::path>& sources, const std::filesystem::path& output);

} // namespace Pack
