#pragma once

#include "engine/assets/BundleFile.h"
#include "pack/ContentTree.h"

#include <filesystem>
#include <vector>

namespace Pack {

struct PackSummary {
    std::size_t bundles = 0;

    /// Those that the output lacked or held otherwise.
    std::size_t changed = 0;
};

/// Turns source trees into the content folder that the client reads, in place of what was packed there before.
/// Faulty content throws an `Error` that gives every fault (up to `Faults::Shown`) with its file and place, and
/// leaves the output as it was. So does an output folder that holds authored files. `progress` hears of each source
/// file as it is read.
PackSummary PackContent(const std::vector<std::filesystem::path>& sources, const std::filesystem::path& output,
                        const Progress& progress = {});

/// The file for a bundle that lies at `bundlePath` in a content root: the magic, the bundle with its text assets
/// scrambled, and the hash of that path.
Engine::Bytes EncodeAssetBundle(Engine::BundleFile file, std::string_view bundlePath);

} // namespace Pack
