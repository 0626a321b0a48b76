// A run of the update manager: download, verification and unpacking.

#include "content/assets/AssetBundleProvider.h"
#include "content/assets/AssetManager.h"
#include "content/assets/DlcJournal.h"
#include "content/update/PatchArchive.h"
#include "content/update/PatchManager.h"
#include "content/update/PatchVersionInfoExtension.h"
#include "core/log/LogTool.h"
#include "core/time/AsyncBehaviour.h"
#include "engine/base/async/Semaphore.h"
#include "engine/base/async/ThreadPool.h"
#include "engine/base/io/Files.h"
#include "engine/device/DiskSpace.h"
#include "net/http/RemoteFetcher.h"
#include "net/http/Secrets.h"
#include "proto/schemas/config.pb.h"

namespace VEXA::Patch {
namespace {

using namespace Engine;
using Asset::AssetManager;
using Debug::LogTool;
using Network::RemoteFetcher;
using DownloadResult = PatchManager::DownloadResult;

/// For the player to see that the update is complete.
constexpr float SecondsBeforeSuccess = 1;

bool IsAvailable(const PatchManager::Entry& entry) {
    return entry->localinfo().available();
}

std::int64_t DownloadedOf(const PatchManager::Entries& entries) {
    std::int64_t bytes = 0;
    for (const auto& entry : entries) bytes += entry->localinfo().downloadedbytes();
    return bytes;
}

/// Archives from different folders of a server may have one name, and one is unpacked while the next arrives.
std::string ClaimFile(PatchManager::PatchDownloadContext& context, Proto::PatchVersionInfoEntry& entry) {
    const std::string wanted = PatchVersionInfoExtension::GetLocalPath(entry);
    std::string path = wanted;
    for (std::size_t number = context.files.size(); !context.files.insert(path).second; ++number)
        path = fmt::format("{}.{}", wanted, number);
    entry.mutable_localinfo()->set_localpath(path);
    return path;
}

/// Giving a large file's room back takes longer than a frame. One that stays is overwritten or cleared later.
Task<> Delete(std::string path) {
    return ThreadPool::Start([path = std::move(path)] { Files::Discard(path); });
}

/// For the tear-down, which waits for what changes files, whatever that gives.
template <class T>
Task<> Finished(Task<T> work) {
    co_await work;
}

std::vector<std::string> RecordsOf(const PatchManager::Entries& entries) {
    std::vector<std::string> records;
    for (const auto& entry : entries) records.push_back(AssetManager::ConvertPatchEntryToString(*entry));
    return records;
}

/// The version is saved before the lock goes, so that it never lags behind the bundles in use.
void Commit(int patchVersion) {
    AssetManager& assets = *AssetManager::Instance();
    if (!assets.VersionInfo) throw Error("the asset manager has no version record");
    const int previous = assets.VersionInfo->patchversion();
    assets.VersionInfo->set_patchversion(patchVersion);
    try {
        assets.SaveVersionInfo();
    } catch (const std::exception&) {
        assets.VersionInfo->set_patchversion(previous);
        throw;
    }
    assets.SetPatchLocked(false);
}

} // namespace

void PatchManager::StartPatchDownload() {
    if (BeginRun()) EndRun(UpdateBase(basePatchEntry));
}

void PatchManager::DownloadDlc(const std::string& dlcName) {
    if (!BeginRun()) return;
    m_runningDlc = DlcEntries(dlcName);
    EndRun(UpdateDlc(m_runningDlc));
}

std::int64_t PatchManager::TotalDownloadedBytes() {
    if (m_totalDownloadedBytes < 0 && m_patchInfo) m_totalDownloadedBytes = DownloadedOf(basePatchEntry);
    return m_totalDownloadedBytes;
}

void PatchManager::BroadcastDownloadProgress(const std::optional<std::string>& message) {
    if (message) Raise(StatusEvent, {*message});
    const bool isBase = m_runningDlc.empty();
    Raise("Patch/DownloadProgress", {isBase ? TotalDownloadedBytes() : DownloadedOf(m_runningDlc),
                                     isBase ? m_totalBytesToDownload : LengthOf(m_runningDlc)});
}

bool PatchManager::BeginRun() {
    const bool isIdle = m_activity == Activity::Idle && !IsClosed();
    if (isIdle) m_activity = Activity::Running;
    return LogTool::LogIf(isIdle, Debug::LogLevel::Warning, LogTag, "Download refused: the update manager is busy");
}

Task<> PatchManager::EndRun(Task<DownloadResult> run) {
    DownloadResult result = DownloadResult::DownloadError;
    try {
        result = co_await run;
    } catch (const std::exception& failure) {
        LogTool::LogError(LogTag, failure);
    }
    if (result == DownloadResult::Updated) co_await Utility::AsyncBehaviour::ForSeconds(SecondsBeforeSuccess);
    m_activity = Activity::Idle;
    m_runningDlc.clear();
    Raise(ResultEvent, {result});
}

Task<DownloadResult> PatchManager::UpdateBase(Entries entries) {
    const auto assets = AssetManager::Instance();
    if (entries.empty() || (!assets->PatchLocked() && std::ranges::all_of(entries, IsApplied)))
        co_return DownloadResult::NoUpdates;

    assets->SetPatchLocked(true);
    const DownloadResult result = co_await Apply(entries, AssetManager::PatchRoot());
    if (result != DownloadResult::Updated) co_return result;
    try {
        Commit(entries.back()->version());
    } catch (const std::exception& failure) {
        LogTool::LogError(LogTag, failure);
        co_return DownloadResult::UnzipError;
    }
    Raise(StatusEvent, {"Patch_DownloadFinish"});
    co_return result;
}

/// Bundles are taken from the folder while the client runs, and at every start. So the run is unpacked aside and moved
/// in with its last archive; only then are its archives recorded: a record never claims what the folder lacks.
Task<DownloadResult> PatchManager::UpdateDlc(Entries entries) {
    const std::string root = AssetManager::PatchRoot();
    if (entries.empty()) co_return co_await Apply(entries, Files::Join(root, Asset::AssetBundleProvider::DlcFolder));

    const Asset::DlcJournal journal(root);
    // What an earlier run left behind may take a while to remove; an empty folder does not.
    if (journal.IsPending()) co_await Recover(journal);
    if (IsClosed()) co_return DownloadResult::DownloadError;
    journal.Begin();
    const DownloadResult result = co_await Apply(entries, journal.Staging(), &journal);
    if (result == DownloadResult::Updated || IsClosed()) co_return result;
    try {
        co_await Recover(journal);
    } catch (const std::exception& failure) {
        LogTool::LogError(LogTag, failure);
    }
    co_return result;
}

/// Finishes a committed run that did not conclude, with its records, or throws away one that was not committed.
Task<> PatchManager::Recover(Asset::DlcJournal journal) {
    co_await Track(Finished(AssetManager::Instance()->RecoverDownloadedContent(journal)));
    if (!IsClosed()) AssetManager::Instance()->RecordDownloadedContent(journal);
}

Task<DownloadResult> PatchManager::Apply(Entries entries, std::string folder, const Asset::DlcJournal* journal) {
    for (const Entry& entry : entries) PatchVersionInfoExtension::Reset(*entry);
    m_totalDownloadedBytes = Stale;
    const Context context = DownloadPatches(entries);
    if (co_await Unzip(context, std::move(folder), journal)) co_return DownloadResult::Updated;

    // Nothing of a failed run goes on behind its result, and nothing of it takes up the disk.
    const bool hadFailedDownload = !context->cancelSource.request_stop();
    co_await WhenAll(context->tasks);
    for (const std::string& file : context->files)
        if (!IsClosed()) co_await Track(Delete(file));
    co_return hadFailedDownload ? DownloadResult::DownloadError : DownloadResult::UnzipError;
}

PatchManager::Context PatchManager::DownloadPatches(const Entries& entries) {
    if (std::ranges::count(entries, nullptr) > 0) throw Error("an entry is missing");
    const auto context = std::make_shared<PatchDownloadContext>();
    const auto semaphore = std::make_shared<Semaphore>(std::max(m_maxDownloadThreads, 1));
    for (const Entry& entry : entries) context->tasks.push_back(DownloadSinglePatch(context, entry, semaphore));
    AnnounceUnzip(context);
    return context;
}

Task<> PatchManager::AnnounceUnzip(Context context) {
    const Entries entries = co_await WhenAll(context->tasks);
    if (std::ranges::all_of(entries, IsAvailable)) Raise(StatusEvent, {"Patch_Unzip"});
}

Task<PatchManager::Entry> PatchManager::DownloadSinglePatch(Context context, Entry entry,
                                                            std::shared_ptr<Semaphore> semaphore) {
    if (!context || !entry) throw Error("a download needs a context and an entry");
    if (semaphore) co_await semaphore->Acquire();

    // Also when this is dropped at shut-down, as those who wait for the permit would wait for ever.
    struct Turn {
        ~Turn() {
            if (!succeeded) context.cancelSource.request_stop();
            if (semaphore) semaphore->Release();
        }
        PatchDownloadContext& context;
        Semaphore* semaphore;
        bool succeeded = false;
    } turn{*context, semaphore.get()};

    if (context->IsCancelled() || IsClosed()) co_return entry;
    try {
        turn.succeeded = co_await Download(context, entry);
    } catch (const std::exception& failure) {
        LogTool::LogError(LogTag, failure);
    }
    entry->mutable_localinfo()->set_available(turn.succeeded);
    co_return entry;
}

Task<bool> PatchManager::Download(Context context, Entry entry) {
    const std::string path = ClaimFile(*context, *entry);
    const bool hasArrived = co_await Fetch(entry, context->cancelSource.get_token());
    if (context->IsCancelled() || IsClosed()) co_return false;
    if (hasArrived && co_await VerifyChecksum(path, entry->checksum())) co_return true;
    if (IsClosed()) co_return false;
    const std::string url = entry->urls().empty() ? "" : CurlQuarn::Secrets::Masked(entry->urls(0));
    LogTool::LogError(LogTag, "Patch download failed: {}", url);
    co_return false;
}

Task<bool> PatchManager::Fetch(Entry entry, CancellationToken cancellation) {
    const Handle<RemoteFetcher> fetcher = PrepareFetcher();
    fetcher->m_outputPath = entry->localinfo().localpath();
    fetcher->m_expectedLength = entry->length();
    fetcher->OnDownloadProgress.Add([self = Handle<PatchManager>(this), entry](RemoteFetcher& reporting) {
        entry->mutable_localinfo()->set_downloadedbytes(reporting.DownloadedBytes());
        if (!self) return;
        self->m_totalDownloadedBytes = Stale;
        self->BroadcastDownloadProgress();
    });

    // A fetcher whose request is cancelled would go on with the next URL.
    const auto giveUp = [fetcher] {
        if (fetcher) fetcher->DestroyNow();
    };
    const std::stop_callback whenCancelled(cancellation, giveUp), whenClosing(m_closing.get_token(), giveUp);
    // The URLs are mirrors of one archive, so one that lacks it is no reason to leave the others unasked.
    for (const std::string& url : entry->urls()) {
        if (!fetcher) co_return false;
        const Network::FetchResult result = co_await fetcher->StartFetch(url);
        if (result == Network::FetchResult::Succeed) co_return true;
        if (result == Network::FetchResult::NotFound)
            LogTool::LogWarning(LogTag, "Patch archive not found: {}", CurlQuarn::Secrets::Masked(url));
    }
    co_return false;
}

Task<bool> PatchManager::VerifyChecksum(std::string path, std::int64_t targetChecksum) {
    if (!Files::Exists(path)) co_return false;
    const std::uint32_t computed = co_await ThreadPool::Start([path] { return PatchArchive::Checksum(path); });
    const auto expected = static_cast<std::uint32_t>(targetChecksum);
    if (computed == expected) co_return true;
    // By now the file may be the next manager's download.
    if (IsClosed()) co_return false;
    LogTool::LogWarning(LogTag, "Checksum doesn't match: {} {}:{}", path, computed, expected);
    co_await Track(Delete(path));
    co_return false;
}

std::int64_t PatchManager::CalculateChecksum(const std::string& path) {
    return PatchArchive::Checksum(path);
}

Task<bool> PatchManager::UnzipPatches(Context context, std::string unzipPath) {
    return Unzip(std::move(context), std::move(unzipPath), nullptr);
}

Task<bool> PatchManager::Unzip(Context context, std::string unzipPath, const Asset::DlcJournal* journal) {
    if (!context) throw Error("the context is missing");
    const std::size_t count = context->tasks.size();
    const std::uint64_t forgotten = AssetManager::Instance()->BasePatchesForgotten();
    const auto made = std::make_shared<PatchArchive::Made>();
    Entries unpacked;
    for (std::size_t i = 0; i < count; ++i) {
        const Entry entry = co_await context->tasks[i];
        if (IsClosed()) co_return false;
        if (context->IsCancelled() || !IsAvailable(entry)) {
            LogTool::LogError(LogTag, "Unzip was halted due to the downloaded file may be invalid");
            co_return false;
        }
        const std::string archive = PatchVersionInfoExtension::GetLocalPath(*entry);
        if (!co_await Unpack(archive, unzipPath, made)) co_return false;
        unpacked.push_back(entry);
        const bool isLast = i + 1 == count;
        if (journal && isLast && !IsClosed()) {
            // Between two frames, so that no load finds a part of the run.
            try {
                journal->Commit(RecordsOf(unpacked));
            } catch (const std::exception& failure) {
                LogTool::LogError(LogTag, failure);
                co_return false;
            }
        }
        Raise("Patch/UnzipProgress", {static_cast<float>(i + 1) / static_cast<float>(count)});
        if (IsClosed()) co_return false;
        // Right before the record: the base patches before it are to be applied again, and in order.
        if (!journal && AssetManager::Instance()->BasePatchesForgotten() != forgotten) {
            LogTool::LogError(LogTag, "Patched content was lost during the update, which is to be applied again from "
                                      "its first archive");
            co_return false;
        }
        try {
            // Downloadable content counts as applied once it is in its folder, which is with the last archive.
            if (!journal) AssetManager::Instance()->UpdatePatchInfoMeta(*entry);
            if (journal && isLast) AssetManager::Instance()->RecordDownloadedContent(*journal);
        } catch (const std::exception& failure) {
            LogTool::LogError(LogTag, failure);
            co_return false;
        }
        co_await Track(Delete(archive));
    }
    co_return true;
}

Task<bool> PatchManager::UnzipSinglePatch(std::string zipPath, std::string path) {
    return Unpack(std::move(zipPath), std::move(path), nullptr);
}

Task<bool> PatchManager::Unpack(std::string zipPath, std::string path, std::shared_ptr<PatchArchive::Made> made) {
    try {
        const CancellationToken closing = m_closing.get_token();
        const std::uint64_t room = DiskSpace::FreeAt(path);
        co_await Track(ThreadPool::Start([=] { PatchArchive::Extract(zipPath, path, room, closing, made.get()); }));
        co_return true;
    } catch (const CancelledError&) {
        co_return false;
    } catch (const std::exception& failure) {
        LogTool::LogError(LogTag, failure);
        co_return false;
    }
}

} // namespace VEXA::Patch
