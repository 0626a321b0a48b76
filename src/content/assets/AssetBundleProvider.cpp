#include "content/assets/AssetBundleProvider.h"

#include "content/assets/AssetLog.h"
#include "content/assets/IOUtil.h"
#include "content/locale/LocaleManager.h"
#include "core/util/RuntimeUtilitly.h"
#include "engine/base/Error.h"
#include "engine/base/io/Files.h"
#include "engine/device/Folders.h"

#include <algorithm>
#include <filesystem>

namespace VEXA::Asset {
namespace {

using namespace Engine;
using Debug::LogTool;

/// Dependencies are followed by recursion, and a manifest is not trusted to keep that shallow.
constexpr std::size_t DeepestDependency = 100;

bool Contains(const std::vector<std::string>& paths, const std::string& path) {
    return std::ranges::find(paths, path) != paths.end();
}

/// Within the coroutine that is to end an operation, for the case that it is destroyed before.
struct AbandonOnExit {
    ~AbandonOnExit() { operation.Abandon(); }
    const IAssetAsyncOperation& operation;
};

} // namespace

AssetBundleProvider::AssetBundleProvider(const std::string& writableRoot, DamageHook onPatchDamaged)
    : m_packageABRoot(Files::Join(Folders::Content(), BundleFolder)), m_patchRoot(PatchRootIn(writableRoot)),
      m_patchABRoot(Files::Join(m_patchRoot, BundleFolder)), m_patchDLCRoot(Files::Join(m_patchRoot, DlcFolder)),
      m_patchLockerPath(Files::Join(writableRoot, LockFile)), m_onPatchDamaged(std::move(onPatchDamaged)) {
    Files::CreateFolders(m_patchABRoot);
    Files::CreateFolders(m_patchDLCRoot);
    if (const auto file = DeduceAssetPath(std::string(AssetManifest::FileName), false))
        m_manifest = AssetManifest::Load(file->path);
}

std::string AssetBundleProvider::PatchRootIn(std::string_view writableRoot) {
    return Files::Join(writableRoot, "Patch");
}

Object* AssetBundleProvider::LoadAsset(std::string_view refPath, std::string_view assetName, const TypeInfo& type,
                                       const RetainerReference& retainer) {
    return LoadAssetImpl({BundlePathOf(refPath), std::string(assetName), &type, retainer});
}

IAssetAsyncOperation AssetBundleProvider::LoadAssetAsync(std::string_view refPath, std::string_view assetName,
                                                         const TypeInfo& type, const RetainerReference& retainer) {
    return StartLoad({BundlePathOf(refPath), std::string(assetName), &type, retainer});
}

void AssetBundleProvider::RetainAsset(const Object* asset, const RetainerReference& retainer) {
    m_assetDB.Retain(m_assetDB.Get(asset), retainer);
}

void AssetBundleProvider::ReleaseAsset(const Object* asset, const RetainerReference& retainer) {
    m_assetDB.Release(m_assetDB.Get(asset), retainer);
}

void AssetBundleProvider::ReleaseAllAssets() {
    ++m_generation;
    m_assetDB.ReleaseAll();
}

bool AssetBundleProvider::IsPatchLocked() const {
    return Files::Exists(m_patchLockerPath);
}

void AssetBundleProvider::SetPatchLocked(bool locked) {
    if (locked) Files::WriteAtomically(m_patchLockerPath, "");
    else Files::Remove(m_patchLockerPath);
}

auto AssetBundleProvider::DeduceAssetPath(const std::string& path, bool validateHash) const
    -> std::optional<AssetLoadParam> {
    const std::string resolved = GetResolvedPath(path).value_or(path);
    if (!IsPatchLocked())
        if (auto file = VerifyPatched(m_patchABRoot, resolved, validateHash)) return file;
    if (auto file = VerifyPatched(m_patchDLCRoot, resolved, validateHash)) return file;
    return VerifyAsset(m_packageABRoot, resolved, validateHash);
}

/// Anything that stands at the path of a patched bundle but does not pass is damage: patches bring bundles only as
/// files, each packed for its path, in folders. It is set aside, once its patches are forgotten, so that it is not met
/// again; so is a file on its way.
auto AssetBundleProvider::VerifyPatched(const std::string& rootPath, const std::string& path, bool validateHash) const
    -> std::optional<AssetLoadParam> {
    if (auto file = VerifyAsset(rootPath, path, validateHash)) return file;
    // Other names, such as a folder's that a manifest lists, are only missing bundles.
    const bool isBundlePath = path.ends_with(BundleExtension) || path == AssetManifest::FileName;
    if (!isBundlePath || !Files::StaysInside(path)) return std::nullopt;
    const std::string fullPath = Files::Join(rootPath, path);
    std::error_code absent;
    std::optional<std::string> brokenWay;
    if (!std::filesystem::exists(std::filesystem::symlink_status(fullPath, absent))) {
        // Only a file on the way stops the look-up there; a bundle that is merely missing is common.
        if (absent != std::errc::not_a_directory) return std::nullopt;
        brokenWay = Files::FindBreakOnTheWay(rootPath, fullPath);
        if (!brokenWay) return std::nullopt;
    }
    if (m_onPatchDamaged &&
        !m_onPatchDamaged(rootPath == m_patchDLCRoot ? PatchContent::Downloadable : PatchContent::Base))
        return std::nullopt;
    try {
        if (brokenWay) Files::SetAsideAsDamaged(Files::Kind::Folder, *brokenWay);
        else if (!Files::SetAsideUnless(Files::Kind::File, fullPath))
            LogTool::LogWarning(LogTag, "'{}' is moved aside to '{}'", fullPath, Files::SetAside(fullPath));
    } catch (const std::exception& failure) {
        LogTool::LogError(LogTag, failure);
    }
    return std::nullopt;
}

auto AssetBundleProvider::VerifyAsset(std::string_view rootPath, std::string_view path, bool validateHash)
    -> std::optional<AssetLoadParam> {
    const std::string fullPath = Files::Join(rootPath, path);
    if (!Files::StaysInside(path) || !IOUtil::Exists(fullPath)) return std::nullopt;
    if (!validateHash) return AssetLoadParam{fullPath};

    const IOUtil::AssetMeta meta = IOUtil::GetAssetMeta(fullPath);
    if (meta.hash == Utility::RuntimeUtilitly::CalculateHash(path)) return AssetLoadParam{fullPath, meta.offset};
    LogTool::Assert(false, fmt::format("File hash mismatch {}", path));
    return std::nullopt;
}

std::optional<std::string> AssetBundleProvider::GetResolvedPath(std::string_view path) const {
    if (!m_manifest) return std::nullopt;
    for (std::string& candidate : GetCandidatePaths(path))
        if (m_manifest->Contains(candidate)) return std::move(candidate);
    return std::nullopt;
}

const std::vector<std::string>& AssetBundleProvider::GetDepedencies(const std::string& path) {
    const auto [entry, isNew] = m_dependsCache.try_emplace(path);
    if (const auto* listed = isNew && m_manifest ? m_manifest->GetDependencies(path) : nullptr)
        for (const std::string& dependency : *listed)
            entry->second.push_back(Locale::LocaleManager::GetUnlocalisedPath(dependency));
    return entry->second;
}

Object* AssetBundleProvider::LoadAssetImpl(const Request& request) {
    if (m_assetDB.Get(request.path)) WarnIfUntyped(request);
    else LoadBundle(request);
    return GetAssetFromCache(request);
}

void AssetBundleProvider::LoadBundle(const Request& request) {
    if (!request.tried->insert(request.path).second) return;
    const std::vector<Request> dependencies = RequestsForDependencies(request, nullptr);
    for (const Request& dependency : dependencies) LoadAssetImpl(dependency);

    const std::optional<AssetLoadParam> file = Locate(request);
    if (!file) return;
    try {
        CacheAsset(request, Owned(Bundle::LoadFromFile(file->path, file->offset)), dependencies);
    } catch (const std::exception& failure) {
        ReportInvalid(request, failure);
    }
}

IAssetAsyncOperation AssetBundleProvider::StartLoad(const Request& request) {
    const std::optional<IAssetAsyncOperation> inFlight = m_operations.Acquire(request.path);
    if (!inFlight)
        return *m_operations.Acquire(request.path, [&](const auto& fresh) { LoadAssetAsyncImpl(request, fresh); });

    const IAssetAsyncOperation operation;
    JoinLoad(*inFlight, request, operation);
    return operation;
}

Task<> AssetBundleProvider::LoadAssetAsyncImpl(Request request, IAssetAsyncOperation operation) {
    const AbandonOnExit guard{operation};
    // Keeps a collection from the dependencies while the bundle is read, and from the bundle until all who wait
    // for it have had their turn.
    const auto thisLoad = std::make_shared<char>();
    if (m_assetDB.Get(request.path)) {
        WarnIfUntyped(request);
    } else {
        try {
            co_await LoadBundleAsync(request, thisLoad);
        } catch (const std::exception& failure) {
            ReportInvalid(request, failure);
        }
        m_assetDB.Retain(m_assetDB.Get(request.path), thisLoad);
    }
    m_operations.Release(request.path);
    Complete(request, operation);
}

Task<> AssetBundleProvider::JoinLoad(IAssetAsyncOperation inFlight, Request request, IAssetAsyncOperation operation) {
    const AbandonOnExit guard{operation};
    co_await inFlight;
    Complete(request, operation);
}

Task<> AssetBundleProvider::LoadBundleAsync(Request request, RetainerReference thisLoad) {
    if (!request.tried->insert(request.path).second) co_return;
    const int generation = m_generation;
    const std::vector<Request> dependencies = RequestsForDependencies(request, thisLoad);

    std::vector<IAssetAsyncOperation> operations;
    for (const Request& dependency : dependencies) operations.push_back(StartLoad(dependency));
    for (const IAssetAsyncOperation& operation : operations) co_await operation;

    // A synchronous load that overtakes this one during any wait is met by the cache step, which logs it. Only a
    // release of everything ends the load.
    const bool isReleased = generation != m_generation;
    const std::optional<AssetLoadParam> file = isReleased ? std::nullopt : Locate(request);
    if (!file) co_return;
    const Handle<Bundle> loaded = co_await Bundle::LoadFromFileAsync(file->path, file->offset);
    Owned<Bundle> bundle(*loaded);
    if (generation != m_generation) co_return;

    LogTool::LogInfo(LogTag, "Load asset: " + request.path);
    CacheAsset(request, std::move(bundle), dependencies);
}

void AssetBundleProvider::Complete(const Request& request, const IAssetAsyncOperation& operation) {
    Object* asset = GetAssetFromCache(request);
    if (!asset) operation.SetError("Asset load failed: " + request.path);
    operation.SetResult(asset);
}

/// Those of the path and those of its variant, each once. All the loads that one request leads to are started before
/// any of them waits, so a cycle always shows in `neededBy`.
auto AssetBundleProvider::RequestsForDependencies(const Request& request, const RetainerReference& retainer)
    -> std::vector<Request> {
    std::vector<std::string> paths = GetDepedencies(request.path);
    if (const std::optional<std::string> resolved = GetResolvedPath(request.path))
        for (const std::string& path : GetDepedencies(*resolved))
            if (!Contains(paths, path)) paths.push_back(path);

    std::vector<std::string> chain = request.neededBy;
    chain.push_back(request.path);
    std::vector<Request> requests;
    for (const std::string& path : paths) {
        if (Contains(chain, path))
            LogTool::LogError(LogTag, "Dependency cycle: '{}' needs '{}', which waits for it", request.path, path);
        else if (chain.size() > DeepestDependency)
            LogTool::LogError(LogTag, "Dependencies are nested too deeply at '{}'", path);
        else requests.push_back({path, "", &TypeOf<Object>(), retainer, chain, request.tried});
    }
    return requests;
}

auto AssetBundleProvider::Locate(const Request& request) const -> std::optional<AssetLoadParam> {
    std::optional<AssetLoadParam> file = DeduceAssetPath(request.path, true);
    if (!file) Report(request, AssetLoadFailedReason::NotFound);
    return file;
}

void AssetBundleProvider::CacheAsset(const Request& request, Owned<Bundle> bundle,
                                     const std::vector<Request>& dependencies) {
    // The database would keep a second context beside the first, and the path would go on naming the first.
    if (m_assetDB.Get(request.path))
        return LogTool::LogError(LogTag, "Asset has already been retained: " + request.path);
    const Bundle::AssetList& assets = bundle->LoadAllAssets();
    if (assets.empty()) return Report(request, AssetLoadFailedReason::AssetNotInBundle);

    const AssetContext& context = m_assetDB.Add({request.path, std::move(bundle), assets});
    for (const Request& dependency : dependencies)
        m_assetDB.Retain(m_assetDB.Get(dependency.path), context.MainAsset());
}

/// Serves the first request for a bundle as well as every later one, so that all find the same asset.
Object* AssetBundleProvider::GetAssetFromCache(const Request& request) {
    AssetContext* context = m_assetDB.Get(request.path);
    if (!context) return nullptr;
    Object* asset = context->Find(request.assetName, *request.type);
    if (asset) m_assetDB.Retain(context, request.retainer);
    else Report(request, AssetLoadFailedReason::AssetNotInBundle);
    return asset;
}

void AssetBundleProvider::WarnIfUntyped(const Request& request) const {
    if (request.assetName.empty() || request.type != &TypeOf<Object>()) return;
    LogTool::LogWarning(LogTag,
                        "Please load the asset with a specified type otherwise it may lead a lower performance issue.");
}

void AssetBundleProvider::Report(const Request& request, AssetLoadFailedReason reason) const {
    if (OnAssetLoadFailed) OnAssetLoadFailed(request.path, request.assetName, request.retainer, reason);
}

void AssetBundleProvider::ReportInvalid(const Request& request, const std::exception& failure) const {
    LogTool::LogError(LogTag, failure.what());
    Report(request, AssetLoadFailedReason::InvalidAssetBundle);
}

} // namespace VEXA::Asset
