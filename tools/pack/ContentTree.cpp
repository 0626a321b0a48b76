/*
 * Import runs in two passes: it first lists the files of each area over all roots, then sends each
 * file that is not another's settings to the importer for its extension. The assets that come back
 * are gathered in bundles keyed by area and stem. The listings must be complete before the first
 * import, because settings and linked files are looked up in them. A file that fails becomes a
 * fault and marks its name as unread, and the loop goes on.
 */
#include "pack/ContentTree.h"

#include "content/assets/IAssetProvider.h"
#include "engine/base/Error.h"
#include "engine/base/io/Documents.h"
#include "engine/base/io/Files.h"

namespace Pack {
namespace {

namespace fs = std::filesystem;
using namespace Engine;

constexpr std::pair<Area, const char*> AreaFolders[] = {
    {Area::Scenes, "Scenes"}, {Area::Resources, "Resources"}, {Area::Assets, "Assets"}};
constexpr std::string_view SettingsSuffix = ".json";

void AddFiles(const fs::path& folder, const std::string& prefix, Listing& listing, Faults& faults) {
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename();
        if (name.starts_with('.')) continue;
        // Assigning, not inserting, is what lets a later root replace the same path of an earlier
        // one.
        if (!entry.is_directory()) listing[prefix + name] = entry.path();
        else if (name.find('.') == std::string::npos) AddFiles(entry.path(), prefix + name + '/', listing, faults);
        else
            faults.Add(fmt::format("{}: a folder's name cannot hold a dot, at which references are split",
                                   entry.path().string()));
    }
}

// "Hero.png.json" is settings when "Hero.png" is listed too; without that neighbour it is a file
// to import in its own right.
bool IsSettings(const std::string& path, const Listing& listing) {
    return path.ends_with(SettingsSuffix) && listing.contains(path.substr(0, path.size() - SettingsSuffix.size()));
}

template <class Work>
auto Blaming(const fs::path& file, Work work) {
    try {
        return work();
    } catch (const std::exception& failure) {
        throw Error("{}: {}", file.string(), failure.what());
    }
}

std::string StemOf(const std::string& path) {
    // The first dot of the whole path is the file name's own, since `AddFiles` lets no folder with
    // a dot through. "Art/Hero.table.json" gives "Art/Hero"; a path without a dot is returned
    // whole.
    return path.substr(0, path.find('.'));
}

/// The name by which its bundle is referred to.
std::string NameOf(Area area, const std::string& path) {
    const std::string stem = StemOf(path);
    return area == Area::Assets ? VEXA::Asset::IAssetProvider::GetBasePath(stem) : stem;
}

void ImportFile(Area area, const std::string& path, const Listing& listing, ContentTree& tree) {
    const std::string stem = StemOf(path);
    const std::string name = NameOf(area, path);
    // For "Art/Hero.table.json" the stem has 8 characters, so the extension starts at 9:
    // "table.json". Without a dot, 9 would lie past the end and `substr` would throw; `std::min`
    // makes the extension empty instead.
    SourceFile source{listing.at(path), fs::path(name).filename(), path.substr(std::min(stem.size() + 1, path.size()))};
    source.reference = name;
    source.inArea = path;
    source.listing = &listing;
    if (const auto beside = listing.find(fmt::format("{}{}", path, SettingsSuffix)); beside != listing.end())
        source.settings = Blaming(beside->second, [&] { return Documents::FromJson(Files::Read(beside->second)); });

    const auto assets = Blaming(source.path, [&] { return ImporterFor::Find(source.extension)(source); });
    // Leaving before `bundles` is indexed keeps a file without assets from creating an empty
    // bundle.
    if (assets.empty()) return;
    SourceBundle& bundle = tree.bundles[{area, stem}];
    // Files arrive sorted by path, so "Hero.gif" comes before "Hero.json"; the latter's assets are
    // then put in front, and it becomes `firstFile`.
    const bool goesFirst = bundle.file.assets.empty() || source.extension == "json";
    if (goesFirst) bundle.firstFile = source.path;
    bundle.file.name = name;
    auto& all = bundle.file.assets;
    all.insert(goesFirst ? all.begin() : all.end(), assets.begin(), assets.end());
}

} // namespace

ContentTree ContentTree::Import(const std::vector<fs::path>& roots, Faults& faults, const Progress& progress) {
    for (const fs::path& root : roots)
        if (!fs::is_directory(root)) throw Error("the folder '{}' does not exist", root.string());

    std::vector<std::pair<Area, Listing>> areas;
    std::size_t total = 0;
    for (const auto& [area, folder] : AreaFolders) {
        // This reference holds for one turn of the loop, as the next `emplace_back` may move the
        // elements. Pointers to listings are handed out once `areas` has stopped growing.
        Listing& listing = areas.emplace_back(area, Listing()).second;
        for (const fs::path& root : roots)
            if (fs::is_directory(root / folder)) AddFiles(root / folder, "", listing, faults);
        // Counts by the same test that the import loop skips by, so that `done` ends at `total`.
        total += std::ranges::count_if(listing, [&](const auto& file) { return !IsSettings(file.first, listing); });
    }

    ContentTree tree;
    std::size_t done = 0;
    for (const auto& [area, listing] : areas) {
        for (const auto& [path, file] : listing) {
            if (IsSettings(path, listing)) continue;
            try {
                ImportFile(area, path, listing, tree);
            } catch (const std::exception& failure) {
                faults.Add(failure.what());
                tree.unread.emplace(area, NameOf(area, path));
            }
            if (progress) progress(++done, total);
        }
    }
    return tree;
}

ContentTree ContentTree::Import(const std::vector<fs::path>& roots) {
    Faults faults;
    ContentTree tree = Import(roots, faults);
    faults.ThrowIfAny();
    return tree;
}

} // namespace Pack
