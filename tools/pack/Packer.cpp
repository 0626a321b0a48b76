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

void WriteAssets(const ContentTree& tree, const fs::path& root) {
    VEXA::Proto::AssetManifest manifest;
    for (const auto& [key, bundle] : tree.bundles) {
        if (key.first != Area::Assets) continue;
        auto& entry = *manifest.add_entries();
        entry.set_asset(IAssetProvider::BundlePathOf(key.second));
        for (const std::string& name : bundle.dependencies) entry.add_depedencies(IAssetProvider::BundlePathOf(name));
        Files::Write(root / entry.asset(), EncodeAssetBundle(bundle.file, entry.asset()));
    }
    AssetManifest::Save(manifest, root / AssetManifest::FileName);
}

} // namespace

void PackContent(const std::vector<fs::path>& sources, const fs::path& output) {
    ContentTree tree = ContentTree::Import(sources);
    CheckAndLink(tree);

    RefuseAuthoredOutput(sources, output);
    for (const Area area : {Area::Scenes, Area::Resources, Area::Assets}) fs::remove_all(output / FolderOf(area));
    WriteAssets(tree, output / FolderOf(Area::Assets));
    for (const auto& [key, bundle] : tree.bundles) {
        const auto& [area, path] = key;
        if (area == Area::Assets) continue;
        Files::Write(output / FolderOf(area) / fmt::format("{}{}", path, Resources::Extension), bundle.file.Encode());
    }
}

Bytes EncodeAssetBundle(BundleFile file, std::string_view bundlePath) {
    for (AssetRecord& asset : file.assets)
        if (asset.type == TypeOf<TextAsset>().FullName()) Scramble(asset);
    Bytes bytes = IOUtil::InsertMagic(file.Encode());
    AppendLittleEndian(bytes, RuntimeUtilitly::CalculateHash(bundlePath));
    return bytes;
}

} // namespace Pack
