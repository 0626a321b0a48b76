#pragma once

#include "engine/assets/BundleFile.h"

#include <filesystem>
#include <vector>

namespace Pack {

/// Turns source trees into the content folder that the client reads, in place of what was packed there before.
/// Faulty content throws an `Error` with the file and the place, and leaves the output as it was. So does an output
/// folder that holds authored files.
void PackContent(const std::vector<std::filesystem::path>& sources, const std::filesystem::path& output);

/// The file for a bundle that lies at `bundlePath` in a content root: the magic, the bundle with its text assets
/// scrambled, and the hash of that path.
Engine::Bytes EncodeAssetBundle(Engine::BundleFile file, std::string_view bundlePath);

} // namespace Pack
