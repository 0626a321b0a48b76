#pragma once

#include "content/assets/IAssetAsyncOperation.h"
#include "content/assets/RetainerReference.h"

namespace VEXA::Asset {

/// Turns reference paths into loaded assets, and knows the rules by which variants of a path are named.
/// An empty asset name asks for the main asset. A load that fails is reported to the hook and gives none.
class IAssetProvider {
public:
    enum class AssetLoadFailedReason {
        NotFound,           ///< no root has a file for the bundle
        InvalidAssetBundle, ///< the file cannot be loaded as a bundle
        AssetNotInBundle,   ///< the bundle has no asset of that name and type
    };

    using DelegateAssetLoadFailed = std::function<void(std::string_view bundlePath, std::string_view assetName,
                                                       const RetainerReference& retainer, AssetLoadFailedReason)>;

    static constexpr std::string_view BundleExtension = ".ab";

    virtual ~IAssetProvider() = default;

    virtual Engine::Object* LoadAsset(std::string_view refPath, std::string_view assetName,
                                      const Engine::TypeInfo& type, const RetainerReference& retainer) = 0;
    virtual IAssetAsyncOperation LoadAssetAsync(std::string_view refPath, std::string_view assetName,
                                                const Engine::TypeInfo& type, const RetainerReference& retainer) = 0;

    /// Makes `retainer` hold the bundle that gave `asset`.
    virtual void RetainAsset(const Engine::Object* asset, const RetainerReference& retainer) = 0;

    /// An asset that no loaded bundle gave, and so none too, releases everything that `retainer` holds.
    virtual void ReleaseAsset(const Engine::Object* asset, const RetainerReference& retainer) = 0;

    /// Unloads everything. Loads in flight end with none.
    virtual void ReleaseAllAssets() = 0;
    virtual void CollectAssets() = 0;
    virtual void Dump() const = 0;

    virtual const std::string& PatchRoot() const = 0;

    /// While the patch is locked its bundles are ignored. The lock is a file, and so outlives the process.
    virtual bool IsPatchLocked() const = 0;
    virtual void SetPatchLocked(bool locked) = 0;

    /// Where in a content root the bundle of a reference path lies.
    static std::string BundlePathOf(std::string_view refPath) { return std::string(refPath).append(BundleExtension); }

    static constexpr std::string_view GetPlatformSubstitute() { return "__android"; }

    /// Whether low-resolution variants of the path are wanted now.
    static bool IsSupportSdRes(std::string_view path);

    /// The variants of a bundle path in the order of preference, and last the path itself.
    static std::vector<std::string> GetCandidatePaths(std::string_view path);

    /// The reverse: the reference path that a variant stands in for. Any other path is its own.
    static std::string GetBasePath(std::string_view variantPath);

    DelegateAssetLoadFailed OnAssetLoadFailed;
};

} // namespace VEXA::Asset
