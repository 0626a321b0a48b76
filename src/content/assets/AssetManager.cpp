#include "content/assets/AssetManager.h"

#include "content/adapters/ScrivExternalLoader.h"
#include "content/assets/AssetBundleProvider.h"
#include "content/assets/AssetLog.h"
#include "content/assets/DlcJournal.h"
#include "content/assets/IOUtil.h"
#include "content/assets/ShaderIndex.h"
#include "content/locale/LocaleManager.h"
#include "core/android/NativeInterface.h"
#include "core/util/RuntimeUtilitly.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/base/async/MainThread.h"
#include "engine/base/async/ThreadPool.h"
#include "engine/base/io/Files.h"
#include "engine/device/Folders.h"
#include "engine/graphics/Shader.h"
#include "engine/scene/Transform.h"
#include "proto/ProtoExtension.h"
#include "proto/schemas/config.pb.h"

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>

namespace VEXA::Asset {
namespace {

using namespace Engine;
using Debug::LogTool;
using PatchContent = AssetBundleProvider::PatchContent;

struct ResolutionSetting final : Service {
    int level = 1;
};

/// The folder is thrown away in one step, so that a client which is stopped meanwhile never finds a part of its files.
/// Earlier releases threw it away beside itself, and a stop could leave that behind.
void ClearDirectory(const std::string& path) {
    Files::Discard(path + ".discarded");
    Files::Discard(path);
    Files::CreateFolders(path);
}

/// The record of applied patches is saved on the main thread, and by a worker that finds patched content lost; either
/// may enter the file layer again from inside.
std::recursive_mutex& RecordSaving() {
    // Never destroyed, as a worker may outlast the statics.
    static auto* const mutex = new std::recursive_mutex;
    return *mutex;
}

/// Patched content that workers have forgotten on the disk and the main thread not yet in memory, so that no save from
/// memory brings its records back meanwhile. Guarded by `RecordSaving`.
struct ForgottenOnDisk {
    /// Changes as the records are read from the disk, which then holds all that was forgotten before.
    std::uint64_t reading = 0;
    int base = 0;
    int downloadable = 0;
};

ForgottenOnDisk& Unheard() {
    static auto* const forgotten = new ForgottenOnDisk;
    return *forgotten;
}

/// The watch outlives its manager: a worker that the manager left behind may still lose a folder, whose records are
/// then forgotten on the disk. The next manager's watch takes its place.
void KeepWatching(std::unique_ptr<Files::LossWatch> watch) {
    static auto* const watching = new std::unique_ptr<Files::LossWatch>;
    *watching = std::move(watch);
}

/// Whose records the content of a place in the patch folder is: none for the journal's entries and places elsewhere.
std::optional<PatchContent> ContentAt(const std::string& patchRoot, const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path relative =
        fs::path(path).lexically_normal().lexically_relative(fs::path(patchRoot).lexically_normal());
    if (relative.empty() || *relative.begin() == "..") return std::nullopt;
    if (relative == ".") return PatchContent::All;
    const std::string first = relative.begin()->string();
    if (first == AssetBundleProvider::DlcFolder) return PatchContent::Downloadable;
    if (first.starts_with(fmt::format("{}.", AssetBundleProvider::DlcFolder))) return std::nullopt;
    return PatchContent::Base;
}

/// Of a record "|version|length|checksum|dlcName", in which only the name may hold a further "|". One of another form
/// stands for no archive, and goes with any.
bool IsRecordOf(std::string_view record, PatchContent content) {
    std::size_t nameStart = 0;
    for (int bar = 0; bar < 4; ++bar) {
        const std::size_t at = record.find('|', nameStart);
        if (at == std::string_view::npos) return true;
        nameStart = at + 1;
    }
    const bool isDownloadable = nameStart < record.size();
    return content == PatchContent::All || isDownloadable == (content == PatchContent::Downloadable);
}

/// Of a list of records, those of `content` go; how many went.
std::ptrdiff_t Drop(google::protobuf::RepeatedPtrField<std::string>& applied, PatchContent content) {
    const auto isForgotten = [content](const std::string& record) { return IsRecordOf(record, content); };
    const auto end = std::remove_if(applied.begin(), applied.end(), isForgotten);
    const std::ptrdiff_t count = applied.end() - end;
    applied.erase(end, applied.end());
    return count;
}

template <class Message>
std::shared_ptr<Message> Decode(ByteView bytes, std::string_view source) {
    bool failed = false;
    std::shared_ptr<Message> record = ProtoExtension::FromData<Message>(bytes, &failed);
    if (failed) LogTool::LogError(LogTag, "'{}' is damaged", source);
    return record;
}

template <class Message>
Message& Loaded(const std::shared_ptr<Message>& record) {
    if (!record) throw Error("the asset manager has no {}", Message::descriptor()->name());
    return *record;
}

std::string RequireWritablePath(std::string_view path) {
    const auto fullPath = AssetManager::GetWritablePath(path);
    if (!fullPath) throw Error("the device gives no writable folder for '{}'", path);
    return *fullPath;
}

} // namespace

Object* AssetManager::Load(std::string_view refPath, std::string_view assetName, const TypeInfo& type,
                           const RetainerReference& retainer, const Function& callback) {
    const Handle<Object> asset =
        m_assetProvider ? m_assetProvider->LoadAsset(refPath, assetName, type, retainer) : nullptr;
    if (callback) callback.Call(asset);
    return asset.Get();
}

Task<Handle<Object>> AssetManager::LoadAsync(std::string_view refPath, std::string_view assetName, const TypeInfo& type,
                                             RetainerReference retainer, Function callback) {
    Handle<Object> asset;
    if (m_assetProvider) asset = co_await m_assetProvider->LoadAssetAsync(refPath, assetName, type, retainer);
    if (callback) callback.Call(asset);
    co_return asset;
}

void AssetManager::RetainAsset(const Object& asset, const RetainerReference& retainer) {
    if (m_assetProvider) m_assetProvider->RetainAsset(&asset, retainer);
}

void AssetManager::ReleaseAsset(const Object* asset, const RetainerReference& retainer) {
    if (m_assetProvider) m_assetProvider->ReleaseAsset(asset, retainer);
}

void AssetManager::CollectAssets() {
    if (m_assetProvider) m_assetProvider->CollectAssets();
}

void AssetManager::Dump() const {
    if (m_assetProvider) m_assetProvider->Dump();
}

SceneObject* AssetManager::InstantiateTemplate(std::string_view refPath, const RetainerReference&,
                                               const Callback<SceneObject>& callback, std::optional<Vector3> position,
                                               std::optional<Quaternion> rotation, Transform* parent) {
    return DoInstantiate(LoadAsset<SceneObject>(refPath), callback, position, rotation, parent);
}

Task<Handle<SceneObject>> AssetManager::InstantiateTemplateAsync(std::string_view refPath, const RetainerReference&,
                                                                 Callback<SceneObject> callback,
                                                                 std::optional<Vector3> position,
                                                                 std::optional<Quaternion> rotation,
                                                                 Handle<Transform> parent) {
    try {
        const Handle<SceneObject> original = co_await LoadAssetAsync<SceneObject>(refPath);
        co_return DoInstantiate(original.Get(), callback, position, rotation, parent);
    } catch (const std::exception& failure) {
        LogTool::LogError(LogTag, "Exception occurred: {}", failure.what());
    }
    co_return nullptr;
}

SceneObject& AssetManager::LoadResource(std::string_view resource, Vector3 position, Quaternion rotation) const {
    const auto* original = Resources::Load<SceneObject>(resource);
    if (!original) throw Error("there is no template '{}' among the resources", resource);
    SceneObject& clone = original->Clone();
    clone.GetTransform().SetPosition(position);
    clone.GetTransform().SetRotation(rotation);
    return clone;
}

AssetManager::OptionalBytes AssetManager::GetBytes(const TextAsset* textAsset) {
    if (!textAsset) return std::nullopt;
    return DecodeBytes(textAsset->GetBytes(), Utility::RuntimeUtilitly::CalculateHash(textAsset->Name()));
}

AssetManager::OptionalBytes AssetManager::GetBytes(std::string_view refPath, const TextCallback& callback) {
    OptionalBytes bytes = GetBytes(LoadAsset<TextAsset>(refPath));
    if (callback) callback(bytes);
    return bytes;
}

AssetManager::OptionalText AssetManager::GetText(std::string_view refPath, const TextCallback& callback) {
    return GetBytes(refPath, callback);
}

AssetManager::OptionalBytes AssetManager::ReadBytes(const std::string& path, std::uint32_t keyHash) {
    const OptionalBytes bytes = Files::ReadIfFile(path);
    return bytes ? OptionalBytes(DecodeBytes(*bytes, keyHash)) : std::nullopt;
}

void AssetManager::WriteBytes(const std::string& path, ByteView data, std::uint32_t keyHash) {
    Files::WriteAtomically(path, EncodeBytes(data, keyHash));
}

Bytes AssetManager::EncodeBytes(ByteView data, std::uint32_t keyHash) {
    if (keyHash == 0 || IOUtil::MatchMagic(data)) return Bytes(data);
    Bytes scrambled = IOUtil::InsertMagic(data);
    ObfuscateBytes(scrambled, keyHash, IOUtil::Magic.size());
    return scrambled;
}

Bytes AssetManager::DecodeBytes(ByteView data, std::uint32_t keyHash) {
    if (keyHash == 0 || !IOUtil::MatchMagic(data)) return Bytes(data);
    Bytes plain = IOUtil::RemoveMagic(data);
    ObfuscateBytes(plain, keyHash);
    return plain;
}

void AssetManager::ObfuscateBytes(Bytes& data, std::uint32_t keyHash, std::size_t offset, std::size_t length) {
    // The key's bytes rotate by one from each block of four to the next, and so repeat every sixteen.
    std::array<char, 16> pattern{};
    for (std::size_t j = 0; j < pattern.size(); ++j) pattern[j] = static_cast<char>(keyHash >> 8 * ((j + j / 4) % 4));

    const std::size_t end = std::min(length, data.size());
    char* const bytes = data.data();
    std::size_t at = std::min(offset, end);
    for (; end - at >= pattern.size(); at += pattern.size())
        for (std::size_t j = 0; j < pattern.size(); ++j) bytes[at + j] ^= pattern[j];
    for (std::size_t j = 0; at + j < end; ++j) bytes[at + j] ^= pattern[j];
}

AssetManager::OptionalText AssetManager::GetWritablePath(std::string_view path) {
    const OptionalText root = IOUtil::GetWritablePath();
    return root ? OptionalText(Files::Join(*root, path)) : std::nullopt;
}

std::string AssetManager::GetTempWritablePath(std::string_view path) {
    return Files::Join(Folders::TemporaryCache(), path);
}

std::string AssetManager::SharePath() {
    return Folders::Persistent();
}

AssetManager::OptionalText AssetManager::ResolveStreamingAssetPath(std::string_view path) {
    using Locale::LocaleManager;
    for (const std::string& root : {Instance() ? PatchRoot() : "", Folders::Content()}) {
        if (root.empty()) continue;
        const std::string plain = Files::Join(Files::Join(root, "Updatable"), path);
        const OptionalText localised =
            LocaleManager::Instance() ? LocaleManager::GetSubstitutePath(plain) : std::nullopt;
        if (localised && IOUtil::Exists(*localised)) return localised;
        if (IOUtil::Exists(plain)) return plain;
    }
    return std::nullopt;
}

std::string AssetManager::FullVersion() const {
    return fmt::format("{}.{}", Loaded(VersionInfo).appversion(), Loaded(VersionInfo).patchversion());
}

void AssetManager::SaveVersionInfo() const {
    WriteBytes(m_versionPath, ProtoExtension::ByteString(Loaded(VersionInfo)), m_versionFileKey);
}

Task<> AssetManager::CleanPatch() {
    if (const std::string root = PatchRoot(); !root.empty())
        co_await ThreadPool::Start([root] { ClearDirectory(root); });
    Loaded(VersionInfo).set_patchversion(0);
    Loaded(VersionInfo).clear_patchchecksum();
    CleanPatchInfoMeta();
    SaveVersionInfo();
}

void AssetManager::CleanPatchCache() const {
    ClearDirectory(m_patchCachePath);
}

std::string AssetManager::PatchRoot() {
    const OptionalText root = IOUtil::GetWritablePath();
    return root ? AssetBundleProvider::PatchRootIn(*root) : "";
}

std::string AssetManager::ConvertPatchEntryToString(const Proto::PatchVersionInfoEntry& entry) {
    return fmt::format("|{}|{}|{}|{}", entry.version(), entry.length(), entry.checksum(), entry.dlcname());
}

bool AssetManager::ContainPatchInfoMeta(const Proto::PatchVersionInfoEntry& entry) const {
    const auto& applied = Loaded(LocalPatchInfo).patchedentries();
    return std::find(applied.begin(), applied.end(), ConvertPatchEntryToString(entry)) != applied.end();
}

void AssetManager::UpdatePatchInfoMeta(const Proto::PatchVersionInfoEntry& entry) {
    Loaded(LocalPatchInfo).add_patchedentries(ConvertPatchEntryToString(entry));
    SavePatchInfoMeta();
}

void AssetManager::CleanPatchInfoMeta() {
    if (!LocalPatchInfo) return;
    LocalPatchInfo->clear_patchedentries();
    SavePatchInfoMeta();
}

void AssetManager::SavePatchInfoMeta() {
    const std::lock_guard saving(RecordSaving());
    const ForgottenOnDisk& unheard = Unheard();
    Proto::PatchInfoMeta record = Loaded(LocalPatchInfo);
    const std::ptrdiff_t base = unheard.base > 0 ? Drop(*record.mutable_patchedentries(), PatchContent::Base) : 0;
    if (unheard.downloadable > 0) Drop(*record.mutable_patchedentries(), PatchContent::Downloadable);
    WriteBytes(m_patchinfoPath, ProtoExtension::ByteString(record), m_patchRecordKey);
    // Only now, so that a caller whose save fails finds the records as it left them.
    if (unheard.base > 0 || unheard.downloadable > 0) *LocalPatchInfo = std::move(record);
    if (base > 0) ++m_basePatchesForgotten;
}

Shader* AssetManager::FindShader(std::string_view shaderName) {
    const auto self = Instance();
    const OptionalText path =
        self && self->m_shaderIndex ? self->m_shaderIndex->GetShaderPath(shaderName) : std::nullopt;
    return path ? self->LoadAsset<Shader>(*path, self) : nullptr;
}

void AssetManager::SetupScriv() {
    RichTextHooks::SetLoader(std::make_unique<ScrivExternalLoader>());
    RichTextHooks::SetShaderFinder(FindShader);
}

int AssetManager::ResolutionLevel() {
    return Services::Use<ResolutionSetting>().level;
}

void AssetManager::SetResolutionLevel(int level) {
    Services::Use<ResolutionSetting>().level = level;
}

std::pair<std::string_view, std::string_view> AssetManager::ExtractAssetName(std::string_view refPath) {
    return SplitReference(refPath);
}

Task<> AssetManager::InitSingleton() {
    co_await SingletonBehaviour::InitSingleton();
    m_patchCachePath = GetTempWritablePath("PatchCache");
    Files::CreateFolders(m_patchCachePath);
    ReadLocalRecords();
    WatchForLostContent();
    co_await CleanUpAfterPreviousVersion();
    co_await FinishDownloadedContent();
    if (IsAlive()) OpenContent();
}

Task<> AssetManager::UninitSingleton() {
    co_await SingletonBehaviour::UninitSingleton();
    CloseContent();
}

void AssetManager::OnDestroy() {
    SingletonBehaviour::OnDestroy();
    CloseContent();
}

void AssetManager::ReadLocalRecords() {
    m_versionPath = RequireWritablePath("GameVersionInfo");
    VersionInfo =
        Decode<Proto::GameVersionInfo>(ReadBytes(m_versionPath, m_versionFileKey).value_or(""), m_versionPath);
    m_patchinfoPath = RequireWritablePath("PatchInfoMeta");
    const std::lock_guard saving(RecordSaving());
    LocalPatchInfo =
        Decode<Proto::PatchInfoMeta>(ReadBytes(m_patchinfoPath, m_patchRecordKey).value_or(""), m_patchinfoPath);
    // What workers forgot is on the disk already.
    Unheard() = {Unheard().reading + 1};
}

/// A folder of patched content that the file layer finds damaged, and sets aside, takes its patches with it: they are
/// forgotten first, so that a client which stops in between does not find the records without the damage that would
/// have them forgotten. Workers find such folders too, and the records in memory are the main thread's; so a worker
/// forgets them on the disk, and the main thread follows.
void AssetManager::WatchForLostContent() {
    KeepWatching(std::make_unique<Files::LossWatch>(
        [root = PatchRoot(), records = m_patchinfoPath, key = m_patchRecordKey, mainThread = std::this_thread::get_id(),
         scheduler = MainThread::GetScheduler()](const std::string& folder) {
            const std::optional<PatchContent> content = ContentAt(root, folder);
            if (!content) return;
            if (std::this_thread::get_id() == mainThread)
                if (const auto self = Instance()) return self->ForgetLostPatches(*content);
            const std::uint64_t reading = ForgetOnDisk(records, key, *content);
            scheduler.Post([content = *content, reading] {
                // From then on memory knows, unless the records were read anew meanwhile and knew already.
                struct Heard {
                    ~Heard() {
                        const std::lock_guard saving(RecordSaving());
                        ForgottenOnDisk& unheard = Unheard();
                        if (unheard.reading != reading) return;
                        if (content != PatchContent::Downloadable) --unheard.base;
                        if (content != PatchContent::Base) --unheard.downloadable;
                    }
                    PatchContent content;
                    std::uint64_t reading;
                } heard{content, reading};
                if (const auto self = Instance()) self->ForgetLostPatches(content);
            });
        }));
}

/// Whatever the disk allows: should the smaller record fail to be saved, none is left, and every patch is applied
/// again.
void AssetManager::ForgetLostPatches(PatchContent content) {
    // Before the records are read, only those on the disk are there to forget.
    if (!LocalPatchInfo) {
        ForgetOnDisk(m_patchinfoPath, m_patchRecordKey, content);
        return;
    }
    try {
        ForgetPatches(content);
    } catch (const std::exception& failure) {
        LogTool::LogError(LogTag, failure);
        const std::lock_guard saving(RecordSaving());
        DropPatchRecords(m_patchinfoPath);
        LocalPatchInfo->clear_patchedentries();
    }
}

std::uint64_t AssetManager::ForgetOnDisk(const std::string& records, std::uint32_t key, PatchContent content) {
    const std::lock_guard saving(RecordSaving());
    ForgottenOnDisk& unheard = Unheard();
    if (content != PatchContent::Downloadable) ++unheard.base;
    if (content != PatchContent::Base) ++unheard.downloadable;
    try {
        const OptionalBytes saved = ReadBytes(records, key);
        if (!saved) return unheard.reading;
        const auto kept = Decode<Proto::PatchInfoMeta>(*saved, records);
        if (Drop(*kept->mutable_patchedentries(), content) > 0)
            WriteBytes(records, ProtoExtension::ByteString(*kept), key);
    } catch (const std::exception& failure) {
        LogTool::LogError(LogTag, failure);
        DropPatchRecords(records);
    }
    return unheard.reading;
}

Task<DlcJournal::Found> AssetManager::RecoverDownloadedContent(DlcJournal journal) {
    if (journal.IsCommitted() && journal.DamageInStaging()) ForgetLostPatches(PatchContent::Downloadable);
    return ThreadPool::Start([journal = std::move(journal)] { return journal.Recover(); });
}

void AssetManager::DropPatchRecords(const std::string& records) {
    LogTool::LogWarning(LogTag, "The record of applied patches cannot be kept, and is removed: every patch is to be "
                                "applied again");
    try {
        Files::Remove(records);
    } catch (const std::exception& failure) {
        LogTool::LogError(LogTag, failure.what());
    }
}

/// Patches were made for one version of the application. The new version is saved last, so that a clean-up which is
/// interrupted runs again.
Task<> AssetManager::CleanUpAfterPreviousVersion() {
    const std::string appVersion = Native::NativeInterface::External_GetAppVersion().value_or("");
    if (VersionInfo->appversion() == appVersion) co_return;
    LogTool::LogWarning(LogTag, "New version detected, clean previous patch");
    co_await CleanPatch();
    CleanPatchCache();
    Loaded(VersionInfo).set_appversion(appVersion);
    SaveVersionInfo();
}

/// Before any bundle is looked for: a download of content that the client did not live to finish is either whole,
/// and moved in, or is thrown away.
Task<> AssetManager::FinishDownloadedContent() {
    const std::string root = PatchRoot();
    // Nearly always there is nothing to do, and then the start takes no longer for it.
    if (root.empty() || !DlcJournal(root).IsPending()) co_return;
    const DlcJournal::Found found = co_await RecoverDownloadedContent(DlcJournal(root));
    if (found == DlcJournal::Found::Committed) {
        LogTool::LogWarning(LogTag, "A download of content was interrupted after it was complete, and is now in place");
        // The mark stays for a later try: until then the content only counts as missing, and so is fetched again.
        try {
            RecordDownloadedContent(DlcJournal(root));
        } catch (const std::exception& failure) {
            LogTool::LogError(LogTag, failure);
        }
    }
    if (found == DlcJournal::Found::Uncommitted)
        LogTool::LogWarning(LogTag, "A download of content was interrupted before it was complete, and is undone");
    if (found == DlcJournal::Found::Broken) {
        LogTool::LogWarning(LogTag, "A download of content was interrupted after it was complete, but cannot be moved "
                                    "in whole, and is undone");
    }
}

void AssetManager::RecordDownloadedContent(const DlcJournal& journal) {
    if (!journal.IsCommitted()) return;
    auto& applied = *Loaded(LocalPatchInfo).mutable_patchedentries();
    const int kept = applied.size();
    // The run may have kept some of them before it stopped.
    for (std::string& record : journal.Records())
        if (std::find(applied.begin(), applied.end(), record) == applied.end()) applied.Add(std::move(record));
    try {
        if (applied.size() > kept) SavePatchInfoMeta();
    } catch (const std::exception&) {
        applied.DeleteSubrange(kept, applied.size() - kept);
        throw;
    }
    journal.Conclude();
}

/// The patches whose files are damaged are applied again at the next check, as it finds them missing.
void AssetManager::ForgetPatches(PatchContent content) {
    if (!LocalPatchInfo) return;
    auto& applied = *LocalPatchInfo->mutable_patchedentries();
    const auto isForgotten = [content](const std::string& record) { return IsRecordOf(record, content); };
    const auto count = std::ranges::count_if(applied, isForgotten);
    if (count == 0) return;
    if (content != PatchContent::Downloadable) ++m_basePatchesForgotten;
    LogTool::LogWarning(LogTag, "The patched content is damaged: {} of the applied archives are to be applied again",
                        count);
    // Should the save fail, the records in memory stay as they are on the disk.
    const google::protobuf::RepeatedPtrField<std::string> saved = applied;
    Drop(applied, content);
    try {
        SavePatchInfoMeta();
    } catch (const std::exception&) {
        applied = saved;
        throw;
    }
}

void AssetManager::OpenContent() {
    CloseContent();
    const auto onPatchDamaged = [self = Handle<AssetManager>(this)](PatchContent content) {
        try {
            if (self) self->ForgetPatches(content);
            return bool(self);
        } catch (const std::exception& failure) {
            LogTool::LogError(LogTag, failure);
            return false;
        }
    };
    m_assetProvider = std::make_shared<AssetBundleProvider>(RequireWritablePath(""), onPatchDamaged);
    m_assetProvider->OnAssetLoadFailed = [self = Handle<AssetManager>(this)](const auto&... failure) {
        if (self) self->OnAssetLoadFailed(failure...);
    };
    const OptionalBytes constants = GetBytes(m_gameConstPath);
    ConstConfig = constants ? Decode<Proto::GameConstConfig>(*constants, m_gameConstPath) : nullptr;
    m_shaderIndex = LoadAsset<VFX::ShaderIndex>(m_shaderIndexPath, this);
    SetupScriv();
}

void AssetManager::CloseContent() {
    if (const auto provider = std::exchange(m_assetProvider, nullptr)) provider->ReleaseAllAssets();
}

IAssetProvider& AssetManager::Provider() const {
    if (!m_assetProvider) throw Error("the asset manager has not started up");
    return *m_assetProvider;
}

SceneObject* AssetManager::DoInstantiate(const SceneObject* original, const Callback<SceneObject>& callback,
                                         std::optional<Vector3> position, std::optional<Quaternion> rotation,
                                         Handle<Transform> parent) {
    // The hooks of the copy run inside these calls, and may destroy it.
    const Handle<SceneObject> clone = original ? &original->Clone() : nullptr;
    if (clone) RetainAsset(*original, clone);
    if (clone) clone->SetName(original->Name());
    if (clone && parent) clone->GetTransform().SetParent(parent.Get(), false);
    if (clone && position) clone->GetTransform().SetLocalPosition(*position);
    if (clone && rotation) clone->GetTransform().SetLocalRotation(*rotation);
    if (callback) callback(clone.Get());
    return clone.Get();
}

void AssetManager::OnAssetLoadFailed(std::string_view bundlePath, std::string_view assetName,
                                     const RetainerReference& retainer,
                                     IAssetProvider::AssetLoadFailedReason reason) const {
    if (!EnableOnAssetLoadFailedWarning) return;
    const auto warn = [&](const std::string& message) {
        LogTool::LogWarning(LogTag, message, retainer.TargetObject());
    };
    switch (reason) {
        using enum IAssetProvider::AssetLoadFailedReason;
    case NotFound: return warn(fmt::format("Asset not found '{}'", bundlePath));
    case InvalidAssetBundle: return warn(fmt::format("Asset bundle load failed '{}'", bundlePath));
    case AssetNotInBundle:
        return warn(fmt::format("Asset bundle '{}' was load but it doesn't contain asset '{}'", bundlePath, assetName));
    }
}

} // namespace VEXA::Asset
