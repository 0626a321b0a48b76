#include "pack/Packer.h"

#include "engine/assets/Resources.h"
#include "engine/assets/SceneLoader.h"
#include "engine/base/Error.h"
#include "engine/base/io/Files.h"
#include "pack/Checker.h"

namespace Pack {
namespace {

namespace fs = std::filesystem;
using namespace Engine;

std::string_view FolderOf(Area area) {
    return area == Area::Scenes ? SceneLoader::Folder : area == Area::Resources ? Resources::Folder : "AssetBundle";
}

} // namespace

void PackContent(const std::vector<fs::path>& sources, const fs::path& output) {
    ContentTree tree = ContentTree::Import(sources);
    CheckAndLink(tree);

    for (const fs::path& source : sources)
        if (fs::exists(output) && fs::equivalent(source, output)) throw Error("the output folder is a source tree");
    for (const Area area : {Area::Scenes, Area::Resources, Area::Assets}) fs::remove_all(output / FolderOf(area));
    fs::create_directories(output);
    for (const auto& [key, bundle] : tree.bundles) {
        const auto& [area, path] = key;
        const std::string_view extension = area == Area::Assets ? ".ab" : Resources::Extension;
        Files::Write(output / FolderOf(area) / fmt::format("{}{}", path, extension), bundle.file.Encode());
    }
}

} // namespace Pack
