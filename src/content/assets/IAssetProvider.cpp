/*
 * Works out which variants may stand for a bundle path, and leads a variant back towards its base
 * path. GetCandidatePaths lists the "_sd" variants if the level and folder allow them, then the
 * platform's, then the path itself, each right after its localised form. GetBasePath takes the
 * locale off first and the platform folder next.
 */
#include "content/assets/IAssetProvider.h"

#include "content/assets/AssetManager.h"
#include "content/locale/LocaleManager.h"
#include "core/util/Text.h"

#include <fmt/core.h>

namespace VEXA::Asset {
namespace {

using Locale::LocaleManager;
using Utility::Text::ReplaceAll;

constexpr std::string_view SdSuffix = "_sd";
constexpr std::string_view ActorFolder = "Actor/";
constexpr std::string_view SdActorFolder = "Actor/__sd/";

bool HasSdRes(std::string_view path) {
    return path.starts_with("UI/Atlas/") || path.starts_with(ActorFolder);
}

/// 0 when the path has no folder.
std::size_t StartOfFileName(std::string_view path) {
    // Without a slash rfind gives npos, and adding 1 wraps it round to 0.
    return path.rfind('/') + 1;
}

} // namespace

bool IAssetProvider::IsSupportSdRes(std::string_view path) {
    return AssetManager::ResolutionLevel() == 0 && HasSdRes(path);
}

std::vector<std::string> IAssetProvider::GetCandidatePaths(std::string_view path) {
    std::vector<std::string> candidates;
    const auto add = [&](std::string variant) {
        candidates.push_back(LocaleManager::GetSubstitutePath(variant).value());
        candidates.push_back(std::move(variant));
    };
    if (path.empty()) return candidates;

    if (IsSupportSdRes(path)) {
        if (path.find(BundleExtension) != std::string_view::npos)
            add(ReplaceAll(path, BundleExtension, fmt::format("{}{}", SdSuffix, BundleExtension)));
        add(ReplaceAll(path, ActorFolder, SdActorFolder));
    }
    // With a platform folder p, "UI/a" becomes "UI/p/a" and "a" becomes "p/a".
    add(std::string(path).insert(StartOfFileName(path), fmt::format("{}/", GetPlatformSubstitute())));
    add(std::string(path));
    return candidates;
}

std::string IAssetProvider::GetBasePath(std::string_view variantPath) {
    std::string path = LocaleManager::GetUnlocalisedPath(variantPath);
    // The added slash lets a platform folder at the very start match too: "p/a" becomes "/p/a",
    // then "/a", then "a".
    path = ReplaceAll('/' + path, fmt::format("/{}/", GetPlatformSubstitute()), "/").substr(1);
    // This tests the start of the path, so the locale and platform parts must be gone by now. It
    // leaves the resolution level out, so the answer does not change with that setting.
    if (!HasSdRes(path)) return path;
    if (path.ends_with(SdSuffix)) path.resize(path.size() - SdSuffix.size());
    return ReplaceAll(path, SdActorFolder, ActorFolder);
}

} // namespace VEXA::Asset
