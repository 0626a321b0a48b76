// The manager's life and its check. Its runs are in PatchManagerRun.cpp.

#include "content/update/PatchManager.h"

#include "content/assets/AssetManager.h"
#include "content/update/ConfigDataManager.h"
#include "core/log/LogTool.h"
#include "core/time/AsyncBehaviour.h"
#include "core/util/Extensions.h"
#include "engine/base/async/Semaphore.h"
#include "engine/base/types/Type.h"
#include "net/http/RemoteFetcher.h"
#include "proto/ProtoExtension.h"
#include "proto/schemas/config.pb.h"

namespace VEXA::Patch {
namespace {

using namespace Engine;
using Asset::AssetManager;
using Debug::LogTool;
using Network::FetchResult;
using Network::RemoteFetcher;
using Utility::AsyncBehaviour;

constexpr int ConnectTimeoutMs = 5000;
constexpr float SecondsBetweenWaitNotices = 1;

bool HasDynamicConfig() {
    const auto config = ConfigDataManager::Instance();
    return config && config->DynamicConfig;
}

bool LacksItsFirstPatch() {
    const AssetManager& assets = *AssetManager::Instance();
    return assets.ConstConfig && assets.ConstConfig->tinyclient() &&
           (!assets.VersionInfo || assets.VersionInfo->patchversion() == 0);
}

/// `localInfo` names a file to overwrite and delete, which is not for a server to choose.
void DiscardLocalInfo(Proto::PatchVersionInfo& list) {
    for (auto* entries : {list.mutable_history(), list.mutable_dlc()})
        for (Proto::PatchVersionInfoEntry& entry : *entries) entry.clear_localinfo();
}

} // namespace

ENGINE_REGISTER(PatchManager);
ENGINE_REGISTER(PatchManager::PatchDownloadContext);
ENGINE_REGISTER_ENUM(PatchManager::DownloadResult, NoUpdates, Updated, DownloadError, UnzipError);

void PatchManager::PatchDownloadContext::Describe(Type<PatchDownloadContext>& type) {
    type.Property("tasks", [](PatchDownloadContext& self) { return self.tasks; })
        .Property("IsCancelled", &PatchDownloadContext::IsCancelled)
        .Method("Cancel()", [](PatchDownloadContext& self) { self.cancelSource.request_stop(); });
}

void PatchManager::Describe(Type<PatchManager>& type) {
    using Self = PatchManager;
    DescribeManager(type)
        .Field("host", &Self::host)
        .PrivateField("m_maxDownloadThreads", &Self::m_maxDownloadThreads)
        .PrivateField("m_allowPlainHttp", &Self::m_allowPlainHttp)
        .Property("patchRequestParams", &Self::patchRequestParams)
        .Property("basePatchEntry", [](Self& self) { return self.basePatchEntry; })
        .Property("TotalDownloadedBytes", &Self::TotalDownloadedBytes, &Self::SetTotalDownloadedBytes)
        .Method("VerifyPatchData()", &Self::VerifyPatchData)
        .Method("FetchAppVersionInfo()", &Self::FetchAppVersionInfo)
        .Method("FetchPatchInfo()", &Self::FetchPatchInfo)
        .Method("StartPatchDownload()", &Self::StartPatchDownload)
        .Method("DownloadDlc(dlcName)", &Self::DownloadDlc)
        .Method("CheckDlc(dlcName)", &Self::CheckDlc)
        .Method("CleanPatch()", &Self::CleanPatch)
        .Method("DownloadPatches(entries)", &Self::DownloadPatches)
        .Method("DownloadSinglePatch(context, entry, semaphore)", &Self::DownloadSinglePatch)
        .Method("VerifyChecksum(path, targetChecksum)", &Self::VerifyChecksum)
        .Method("CalculateChecksum(path)", [](Self&, const std::string& path) { return CalculateChecksum(path); })
        .Method("UnzipPatches(context, unzipPath)", &Self::UnzipPatches)
        .Method("UnzipSinglePatch(zipPath, path)", &Self::UnzipSinglePatch)
        .Method("BroadcastDownloadProgress(message)", &Self::BroadcastDownloadProgress);
}

void PatchManager::VerifyPatchData() {
    CheckOnceConfigured();
}

void PatchManager::FetchAppVersionInfo() {
    CheckAppVersion();
}

void PatchManager::FetchPatchInfo() {
    CheckPatches();
}

bool PatchManager::CheckDlc(const std::string& dlcName) const {
    const auto constants = AssetManager::Instance()->ConstConfig;
    if (!constants || !constants->dlcclient()) return true;
    const Entries entries = DlcEntries(dlcName);
    if (entries.empty()) LogTool::LogError("DLC", "{} was not found in clientupdate response", dlcName);
    return !entries.empty() && std::ranges::all_of(entries, IsApplied);
}

Task<> PatchManager::CleanPatch() {
    if (m_activity != Activity::Idle) throw Error("the patches cannot be removed while they are being changed");
    AssetManager& assets = *AssetManager::Instance();
    // Forgotten first: should the client stop here, later archives must not be laid over what is no longer there.
    assets.CleanPatchInfoMeta();
    m_activity = Activity::Cleaning;
    const Task<> cleaning = Track(assets.CleanPatch());
    cleaning.OnDone([self = Handle<PatchManager>(this)] {
        if (self) self->m_activity = Activity::Idle;
    });
    co_await cleaning;
}

std::int64_t PatchManager::LengthOf(const Entries& entries) {
    std::int64_t length = 0;
    for (const Entry& entry : entries) length += entry->length();
    return length;
}

bool PatchManager::IsApplied(const Entry& entry) {
    return AssetManager::Instance()->ContainPatchInfoMeta(*entry);
}

Task<> PatchManager::UninitSingleton() {
    m_closing.request_stop();
    co_await AsyncBehaviour::Until(
        [work = m_fileWork] { return std::ranges::all_of(work, std::mem_fn(&Task<>::IsDone)); });
    co_await SingletonBehaviour::UninitSingleton();
}

void PatchManager::OnDestroy() {
    m_closing.request_stop();
    patchRequestParams.clear();
    SingletonBehaviour::OnDestroy();
}

Task<> PatchManager::Track(Task<> work) {
    std::erase_if(m_fileWork, std::mem_fn(&Task<>::IsDone));
    return m_fileWork.emplace_back(std::move(work));
}

void PatchManager::Raise(std::string_view event, const ValueList& arguments) {
    if (!IsClosed()) Utility::Extensions::SafeInvoke(std::function([&] { TriggerEvent(event, arguments); }));
}

RemoteFetcher& PatchManager::PrepareFetcher() {
    RemoteFetcher& fetcher = AcquireRemoteFetcher();
    fetcher.m_timeout = ConnectTimeoutMs;
    fetcher.m_requireHttps = !m_allowPlainHttp;
    return fetcher;
}

Task<> PatchManager::CheckOnceConfigured() {
    while (!IsClosed() && !HasDynamicConfig()) {
        Raise(StatusEvent, {"Patch_NetworkNotAvailable"});
        co_await AsyncBehaviour::ForSeconds(SecondsBetweenWaitNotices);
    }
    FetchAppVersionInfo();
}

Task<> PatchManager::CheckAppVersion() {
    const std::optional<std::string> reply = co_await Query("/app_version/");
    if (IsClosed()) co_return;
    const auto offer = reply ? ProtoExtension::FromJson<Proto::AppVerionInfo>(*reply) : nullptr;
    if (!offer || offer->app_url().empty()) co_return FetchPatchInfo();
    Raise("Patch/BaseAppVersionUpdated",
          {ProtoExtension::ToLuaTable(*offer), Action(this, &PatchManager::FetchPatchInfo)});
}

Task<> PatchManager::CheckPatches() {
    std::optional<std::string> reply = co_await Query("/clientupdate/");
    // What is pending cannot be told while the patches are being removed.
    co_await AsyncBehaviour::Until([this] { return IsClosed() || m_activity != Activity::Cleaning; });
    if (IsClosed()) co_return;
    if (reply) co_await ProcessPatchInfo(std::move(*reply));
    else if (LacksItsFirstPatch()) Raise("Patch/ErrorOnFirstExtensionResource");
    else Raise(ResultEvent, {DownloadResult::NoUpdates});
}

Task<std::optional<std::string>> PatchManager::Query(std::string_view route) {
    if (IsClosed()) co_return std::nullopt;
    const std::string url = fmt::format("{}{}", host.substr(0, host.find_last_not_of('/') + 1), route);
    const Handle<RemoteFetcher> fetcher = PrepareFetcher();
    fetcher->m_maxRetryCount = 0;
    const FetchResult result = co_await fetcher->StartFetch(url, patchRequestParams);
    if (result != FetchResult::Succeed || !fetcher) co_return std::nullopt;
    co_return fetcher->Text();
}

Task<> PatchManager::ProcessPatchInfo(std::string reply) {
    const auto list = ProtoExtension::FromJson<Proto::PatchVersionInfo>(reply);
    if (!list) {
        LogTool::LogError(LogTag, "ProcessPatchInfo.Exception: patchInfo == null");
        co_return Raise(ResultEvent, {DownloadResult::DownloadError});
    }
    DiscardLocalInfo(*list);
    m_patchInfo = list;
    try {
        UpdateBasePatchEntry();
        if (basePatchEntry.empty() && m_activity == Activity::Idle && AssetManager::Instance()->PatchLocked())
            co_await ClearAbandonedLock();
    } catch (const std::exception& failure) {
        LogTool::LogError(LogTag, failure);
        co_return Raise(ResultEvent, {DownloadResult::DownloadError});
    }
    if (basePatchEntry.empty()) Raise(ResultEvent, {DownloadResult::NoUpdates});
    else Raise("Patch/PatchAvaiable", {m_totalBytesToDownload});
}

/// With nothing pending no run would ever take the lock away. Nor can the folder behind it be trusted: it may hold
/// half of an archive that the server has withdrawn since.
Task<> PatchManager::ClearAbandonedLock() {
    LogTool::LogWarning(LogTag, "An earlier update was left unfinished, starting again");
    co_await CleanPatch();
    if (IsClosed()) co_return;
    AssetManager::Instance()->SetPatchLocked(false);
    UpdateBasePatchEntry();
}

void PatchManager::UpdateBasePatchEntry() {
    basePatchEntry.clear();
    for (const Proto::PatchVersionInfoEntry& listed : m_patchInfo->history()) {
        Entry entry = std::make_shared<Proto::PatchVersionInfoEntry>(listed);
        if (entry->dlcname().empty() && !IsApplied(entry)) basePatchEntry.push_back(std::move(entry));
    }
    m_totalBytesToDownload = LengthOf(basePatchEntry);
    m_totalDownloadedBytes = Stale;
}

PatchManager::Entries PatchManager::DlcEntries(const std::string& dlcName) const {
    Entries entries;
    if (!m_patchInfo) return entries;
    for (const Proto::PatchVersionInfoEntry& listed : m_patchInfo->dlc())
        if (listed.dlcname() == dlcName) entries.push_back(std::make_shared<Proto::PatchVersionInfoEntry>(listed));
    return entries;
}

} // namespace VEXA::Patch
