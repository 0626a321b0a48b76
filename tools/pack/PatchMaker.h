#pragma once

#include "proto/schemas/config.pb.h"

#include <filesystem>
#include <functional>

namespace Pack {

struct PatchOptions {
    /// Two outputs of `PackContent`.
    std::filesystem::path oldContent;
    std::filesystem::path newContent;

    std::filesystem::path archive;
    int version = 0;
    std::vector<std::string> urls;

    /// Empty for a base patch.
    std::string dlcName;

    /// The JSON file of a patch list, which gets the entry; or empty.
    std::filesystem::path list;

    /// Hears how many of the changed files have gone into the archive, as it is written.
    std::function<void(std::size_t done, std::size_t total)> progress;
};

/// Writes the archive of the bundles that are new or changed, and gives its entry for the patch list. The same
/// content gives the same archive. Changes that no patch can carry are logged as a warning. Throws an `Error`, with
/// nothing written, when there is nothing to patch or the version does not follow those of the list.
VEXA::Proto::PatchVersionInfoEntry MakePatch(const PatchOptions& options);

} // namespace Pack
