#include "pack/Packer.h"

#include "content/assets/AssetBundleProvider.h"
#include "content/assets/AssetManager.h"
#include "content/assets/IOUtil.h"
#include "core/util/RuntimeUtilitly.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneLoader.h"
#include "engine/assets/TextAsset.h"
#include "engine/base/Error.h"
#include "engine/base/io/Files.h"
#include "engine/base/types/TypeInfo.h"
#include "pack/Checker.h"
#include "proto/schemas/config.pb.h"

namespace Pack {
namespace {

namespace fs = std::filesystem;
using namespace Engine;
using namespace VEXA::Asset;
using VEXA::Utility::RuntimeUtilitly;

std::string_view FolderOf(Area area) {
    if (area == Area::Assets) return AssetBundleProvider::BundleFolder;
    return area == Area::Scenes ? SceneLoader::Folder : Resources::Folder;
}

/// Unlike `AssetManager::EncodeBytes` this also scrambles a text that happens to begin with the magic, which would
/// otherwise read back as rubbish.
void Scramble(AssetRecord& text) {
    const std::uint32_t key = RuntimeUtilitly::CalculateHash(text.name);
    if (key == 0) return;
    text.data = IOUtil::InsertMagic(text.data);
    AssetManager::ObfuscateBytes(text.data, key, IOUtil::Magic.size());
}

/// Source trees have folders of the same names as those that packing replaces, and nothing authored may be lost.
void RefuseAuthoredOutput(const std::vector<fs::path>& sources, const fs::path& output) {
    for (const fs::path& source : sources)
        if (fs::exists(output) && fs::equivalent(source, output)) throw Error("the output folder is a source tree");
    for (const Area area : {Area::Scenes, Area::Resources}) {
        if (!fs::is_directory(output / FolderOf(area))) continue;
        for (const fs::path& file : fs::recursive_directory_iterator(output / FolderOf(area)))
            if (!fs::is_directory(file) && file.has_extension() && file.extension() != Resources::Extension)
                throw Error("the output folder holds '{}', which is not packed content", file.string());
    }
}

/// Writes the packed folders in place of what they held. A file that is the same as before is left alone, and
/// counted as unchanged.
class Output {
public:
    explicit Output(fs::path root) : m_root(std::move(root)) {}

    void WriteBundle(const fs::path& path, const Bytes& bytes) {
        ++m_summary.bundles;
        if (Files::Exists(path) && Files::Read(path) == bytes) {
            m_kept.insert(path);
            return;
        }
        ++m_summary.changed;
        Files::Write(path, bytes);
        m_kept.insert(path);
    }

    void Keep(const fs::path& path) { m_kept.insert(path); }

    /// Removes whatever the folders held that has not been written, and the folders that this leaves empty.
    PackSummary Finish() const {
        for (const Area area : {Area::Scenes, Area::Resources, Area::Assets}) {
            const fs::path folder = m_root / FolderOf(area);
            if (!fs::is_directory(folder)) continue;
            std::vector<fs::path> found(fs::recursive_directory_iterator(folder), {});
            found.push_back(folder);
            // The deepest first, so that a folder is looked at after what it holds.
            std::ranges::sort(found, std::greater());
            for (const fs::path& path : found)
                if (fs::is_directory(path) ? fs::is_empty(path) : !m_kept.contains(path)) fs::remove(path);
        }
        return m_summary;
    }

private:
    fs::path m_root;
    std::set<fs::path> m_kept;
    PackSummary m_summary;
};

void WriteAssets(const ContentTree& tree, const fs::path& root, Output& output) {
    VEXA::Proto::AssetManifest manifest;
    for (const auto& [key, bundle] : tree.bundles) {
        if (key.first != Area::Assets) continue;
        auto& entry = *manifest.add_entries();
        entry.set_asset(IAssetProvider::BundlePathOf(key.second));
        for (const std::string& name : bundle.dependencies) entry.add_depedencies(IAssetProvider::BundlePathOf(name));
        output.WriteBundle(root / entry.asset(), EncodeAssetBundle(bundle.file, entry.asset()));
    }
    AssetManifest::Save(manifest, root / AssetManifest::FileName);
    output.Keep(root / AssetManifest::FileName);
}

} // namespace

PackSummary PackContent(const std::vector<fs::path>& sources, const fs::path& output, const Progress& progress) {
    Faults faults;
    ContentTree tree = ContentTree::Import(sources, faults, progress);
    CheckAndLink(tree, faults);
    faults.ThrowIfAny();

    RefuseAuthoredOutput(sources, output);
    Output written(output);
    WriteAssets(tree, output / FolderOf(Area::Assets), written);
    for (const auto& [key, bundle] : tree.bundles) {
        const auto& [area, path] = key;
        if (area == Area::Assets) continue;
        written.WriteBundle(output / FolderOf(area) / fmt::format("{}{}", path, Resources::Extension),
                            bundle.file.Encode());
    }
    return written.Finish();
}

Bytes EncodeAssetBundle(BundleFile file, std::string_view bundlePath) {
    for (AssetRecord& asset : file.assets)
        if (asset.type == TypeOf<TextAsset>().FullName()) Scramble(asset);
    Bytes bytes = IOUtil::InsertMagic(file.Encode());
    AppendLittleEndian(bytes, RuntimeUtilitly::CalculateHash(bundlePath));
    return bytes;
}

} // namespace Pack
