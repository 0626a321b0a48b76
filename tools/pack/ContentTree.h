#pragma once

#include "pack/Faults.h"
#include "pack/Importer.h"

#include <functional>
#include <set>

namespace Pack {

/// The three folders of a source tree. Scenes and resources ship with the application and may refer only to
/// resources; assets can be patched, and may refer to assets and resources.
enum class Area { Scenes, Resources, Assets };

/// The assets of all files that differ only in their extension; those of a plain ".json" come first.
/// A variant's file is named like the bundle that it stands in for.
struct SourceBundle {
    std::filesystem::path firstFile;
    Engine::BundleFile file;

    /// The names of the bundles in `Area::Assets` that it refers to.
    std::set<std::string> dependencies;
};

/// Told of each file that has been read, of all that are to be.
using Progress = std::function<void(std::size_t done, std::size_t total)>;

/// Authored content, imported.
struct ContentTree {
    /// Bundles are known by their area and their path within it, without extension.
    using Key = std::pair<Area, std::string>;

    /// Reads the trees as one: a file of a later tree replaces the same file of an earlier one.
    /// Names that begin with a dot are skipped. A file that cannot be read is added to `faults`, and the rest are
    /// read all the same.
    static ContentTree Import(const std::vector<std::filesystem::path>& roots, Faults& faults,
                              const Progress& progress = {});

    /// The same, throwing the faults.
    static ContentTree Import(const std::vector<std::filesystem::path>& roots);

    std::map<Key, SourceBundle> bundles;

    /// The names by which bundles are referred to, as `SourceBundle::file` has them, of those with a file that
    /// could not be read. What refers to them has not been found at fault.
    std::set<Key> unread;
};

} // namespace Pack
