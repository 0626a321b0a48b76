#pragma once

#include "content/assets/AssetContextDataBase.h"
#include "content/assets/AssetManifest.h"
#include "content/assets/AssetOperationCache.h"
#include "content/assets/IAssetProvider.h"

#include <set>

namespace VEXA::Asset {

/// Serves assets from bundle files in three roots: the patch, the downloadable content and the packaged content.
///
/// A bundle is loaded once, after its dependencies and with all its assets, and is then served from memory. Every
/// load looks at the roots anew, but variants and dependencies follow the manifest that was read at construction.
/// Hold the provider by shared pointer: its loads in flight do.
class AssetBundleProvider final : public IAssetProvider, public std::enable_shared_from_this<AssetBundleProvider> {
public:
    /// Within the packaged content, and within the patch folder.
    static constexpr std::string_view BundleFolder = "AssetBundle";

    /// Within the patch folder.
    static constexpr std::string_view DlcFolder = "dlc";

    /// Within the writable root, beside the patch folder.
    static constexpr std::string_view LockFile = "Patch.lock";

    /// A file, and where the engine's bundle begins in it.
    struct AssetLoadParam {
        std::string path;
        std::uint32_t offset = 0;
    };

    /// What a folder of the patch holds: what base patches brought, downloadable content, or both.
    enum class PatchContent { Base, Downloadable, All };

    /// Told when a patched file is no longer as its patch left it: in its place is a folder, or a file that was packed
    /// for another path. The load then goes on to the next root, but the patch is to be applied again. It answers
    /// whether the patch is now known to need that; until then, the damage stays where it is to be found again.
    using DamageHook = std::function<bool(PatchContent)>;

    explicit AssetBundleProvider(const std::string& writableRoot, DamageHook onPatchDamaged = {});

    static std::string PatchRootIn(std::string_view writableRoot);

    Engine::Object* LoadAsset(std::string_view refPath, std::string_view assetName, const Engine::TypeInfo& type,
                              const RetainerReference& retainer) override;
    IAssetAsyncOperation LoadAssetAsync(std::string_view refPath, std::string_view assetName,
                                        const Engine::TypeInfo& type, const RetainerReference& retainer) override;

    void RetainAsset(const Engine::Object* asset, const RetainerReference& retainer) override;
    void ReleaseAsset(const Engine::Object* asset, const RetainerReference& retainer) override;
    void ReleaseAllAssets() override;
    void CollectAssets() override { m_assetDB.Collect(); }
    void Dump() const override { m_assetDB.Dump(); }

    const std::string& PatchRoot() const override { return m_patchRoot; }
    bool IsPatchLocked() const override;
    void SetPatchLocked(bool locked) override;

    /// The file for the best variant of a bundle path, in the first root that has it.
    std::optional<AssetLoadParam> DeduceAssetPath(const std::string& path, bool validateHash) const;

    /// The file in one root. One that was packed for another path is logged and passed over.
    static std::optional<AssetLoadParam> VerifyAsset(std::string_view rootPath, std::string_view path,
                                                     bool validateHash);

    /// The best variant that the manifest lists.
    std::optional<std::string> GetResolvedPath(std::string_view path) const;

    /// What the manifest lists for exactly this path, without language folders.
    const std::vector<std::string>& GetDepedencies(const std::string& path);

private:
    struct Request {
        std::string path;
        std::string assetName;
        const Engine::TypeInfo* type;
        RetainerReference retainer;

        /// The bundles that wait for this one, outermost first.
        std::vector<std::string> neededBy;

        /// Shared by all the loads that one request leads to. A bundle that cannot be loaded is tried once, and not
        /// once for each way to it, of which a small manifest can have billions.
        std::shared_ptr<std::set<std::string>> tried = std::make_shared<std::set<std::string>>();
    };

    Engine::Object* LoadAssetImpl(const Request& request);
    void LoadBundle(const Request& request);

    IAssetAsyncOperation StartLoad(const Request& request);
    Engine::Task<> LoadAssetAsyncImpl(Request request, IAssetAsyncOperation operation);
    Engine::Task<> JoinLoad(IAssetAsyncOperation inFlight, Request request, IAssetAsyncOperation operation);
    Engine::Task<> LoadBundleAsync(Request request, RetainerReference thisLoad);
    void Complete(const Request& request, const IAssetAsyncOperation& operation);

    std::vector<Request> RequestsForDependencies(const Request& request, const RetainerReference& retainer);
    std::optional<AssetLoadParam> Locate(const Request& request) const;
    std::optional<AssetLoadParam> VerifyPatched(const std::string& rootPath, const std::string& path,
                                                bool validateHash) const;
    /// Logs a bundle whose path has a context already as an error, and lets it go.
    void CacheAsset(const Request& request, Engine::Owned<Engine::Bundle> bundle,
                    const std::vector<Request>& dependencies);
    Engine::Object* GetAssetFromCache(const Request& request);
    void WarnIfUntyped(const Request& request) const;
    void Report(const Request& request, AssetLoadFailedReason reason) const;
    void ReportInvalid(const Request& request, const std::exception& failure) const;

    std::string m_packageABRoot;
    std::string m_patchRoot;
    std::string m_patchABRoot;
    std::string m_patchDLCRoot;
    std::string m_patchLockerPath;
    DamageHook m_onPatchDamaged;
    std::optional<AssetManifest> m_manifest;
    std::unordered_map<std::string, std::vector<std::string>> m_dependsCache;
    AssetContextDataBase m_assetDB;
    AssetOperationCache m_operations;

    /// Counts the calls of `ReleaseAllAssets`, so that a load can tell that one came while it waited.
    int m_generation = 0;
};

} // namespace VEXA::Asset
