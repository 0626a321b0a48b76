#pragma once

#include "content/update/PatchArchive.h"
#include "core/managers/SingletonBehaviour.h"
#include "engine/base/async/Cancellation.h"

#include <functional>
#include <set>

namespace Engine {
class Semaphore;
}

namespace VEXA::Asset {
class DlcJournal;
}

namespace VEXA::Network {
class RemoteFetcher;
}

namespace VEXA::Proto {
class PatchVersionInfo;
class PatchVersionInfoEntry;
} // namespace VEXA::Proto

namespace VEXA::Patch {

/// Keeps the content up to date: a *check* asks the update server what there is, and a *run* downloads, verifies
/// and unpacks archives. What has been unpacked takes effect at the next total reset.
///
/// The scripts hear of both through events:
///
///     Patch/DownloadStatus(text)                 "Patch_NetworkNotAvailable", "Patch_Unzip", "Patch_DownloadFinish"
///     Patch/BaseAppVersionUpdated(reply, goOn)   a new application is offered; the check waits for `goOn()`
///     Patch/PatchAvaiable(bytes)                 the check's end when archives are pending
///     Patch/ErrorOnFirstExtensionResource()      its end when a client without its full content gets no patch list
///     Patch/DownloadProgress(bytes, total)
///     Patch/UnzipProgress(fraction)
///     Patch/DownloadResult(result)               the end of any other check, and of every run
///
/// The patch folder is locked from the start of a base run until one succeeds, and meanwhile the client has the
/// packaged bundles alone. However a run ends, the next start therefore finds the whole update or nothing of it.
/// Downloadable content needs no lock: a run unpacks beside its folder and is moved in once it is whole
/// (`Asset::DlcJournal`), so bundles come from the content as it was before the run or as the run left it.
class PatchManager final : public Utility::SingletonBehaviour<PatchManager> {
public:
    enum class DownloadResult { NoUpdates, Updated, DownloadError, UnzipError };

    using Entry = std::shared_ptr<Proto::PatchVersionInfoEntry>;
    using Entries = std::vector<Entry>;

    /// The downloads of one run.
    struct PatchDownloadContext {
        /// One for each archive, in order. None fails: its entry is `available` or not.
        std::vector<Engine::Task<Entry>> tasks;

        /// Requested when a download has failed, which ends the others.
        Engine::CancellationSource cancelSource;

        /// The files that the downloads have taken.
        std::set<std::string> files;

        bool IsCancelled() const { return cancelSource.stop_requested(); }
        static void Describe(Engine::Type<PatchDownloadContext>& type);
    };
    using Context = std::shared_ptr<PatchDownloadContext>;

    /// The update server's address, and the query of both requests to it.
    std::string host;
    Engine::ValueMap patchRequestParams;

    /// The base archives that the last patch list found pending, in the server's order.
    Entries basePatchEntry;

    /// Starts a check, once there is a dynamic configuration; or from its version query; or from its patch list.
    void VerifyPatchData();
    void FetchAppVersionInfo();
    void FetchPatchInfo();

    // One run or clean-up is active at a time. A further run is logged and does nothing; a clean-up fails.

    /// Applies `basePatchEntry`, or reports `NoUpdates` when there is nothing left of it to apply.
    void StartPatchDownload();

    /// Applies every archive of that downloadable content, without the lock and without a new patch version. Bundles
    /// see the content as it was before, until the whole run is in.
    void DownloadDlc(const std::string& dlcName);

    /// Removes every patch and all downloadable content. The lock stays as it is.
    Engine::Task<> CleanPatch();

    /// True when the last patch list has archives of that name and all are applied, and always for a client that
    /// ships with everything.
    bool CheckDlc(const std::string& dlcName) const;

    /// Of `basePatchEntry`; -1 before the first patch list. A value that is set stands until the next progress.
    std::int64_t TotalDownloadedBytes();
    void SetTotalDownloadedBytes(std::int64_t bytes) { m_totalDownloadedBytes = bytes; }

    // The steps of a run.

    Context DownloadPatches(const Entries& entries);

    /// Without a semaphore it does not wait its turn.
    Engine::Task<Entry> DownloadSinglePatch(Context context, Entry entry, std::shared_ptr<Engine::Semaphore> semaphore);

    /// Compares the low 32 bits. A file that does not match is deleted.
    Engine::Task<bool> VerifyChecksum(std::string path, std::int64_t targetChecksum);
    static std::int64_t CalculateChecksum(const std::string& path);

    /// Unpacks each archive as soon as it has arrived, records it as applied and deletes it.
    Engine::Task<bool> UnzipPatches(Context context, std::string unzipPath);
    Engine::Task<bool> UnzipSinglePatch(std::string zipPath, std::string path);

    /// The figures are those of the downloadable content while that is fetched, else those of `basePatchEntry`.
    void BroadcastDownloadProgress(const std::optional<std::string>& message = {});

    static void Describe(Engine::Type<PatchManager>& type);

private:
    enum class Activity { Idle, Running, Cleaning };

    static constexpr std::string_view LogTag = "Patch";
    static constexpr std::string_view StatusEvent = "Patch/DownloadStatus";
    static constexpr std::string_view ResultEvent = "Patch/DownloadResult";
    static constexpr std::int64_t Stale = -1;

    static std::int64_t LengthOf(const Entries& entries);
    static bool IsApplied(const Entry& entry);

    Engine::Task<> UninitSingleton() override;
    void OnDestroy() override;
    bool IsClosed() const { return m_closing.stop_requested(); }

    /// For pool work that changes files: the tear-down waits for it, so that it cannot overlap the next manager's.
    Engine::Task<> Track(Engine::Task<> work);

    /// A script that fails on an event does not stop the update.
    void Raise(std::string_view event, const Engine::ValueList& arguments = {});
    Network::RemoteFetcher& PrepareFetcher();

    Engine::Task<> CheckOnceConfigured();
    Engine::Task<> CheckAppVersion();
    Engine::Task<> CheckPatches();
    Engine::Task<std::optional<std::string>> Query(std::string_view route);
    Engine::Task<> ProcessPatchInfo(std::string reply);
    Engine::Task<> ClearAbandonedLock();
    void UpdateBasePatchEntry();
    Entries DlcEntries(const std::string& dlcName) const;

    bool BeginRun();
    Engine::Task<> EndRun(Engine::Task<DownloadResult> run);
    Engine::Task<DownloadResult> UpdateBase(Entries entries);
    Engine::Task<DownloadResult> UpdateDlc(Entries entries);
    Engine::Task<> Recover(Asset::DlcJournal journal);
    Engine::Task<DownloadResult> Apply(Entries entries, std::string folder, const Asset::DlcJournal* journal = nullptr);
    Engine::Task<bool> Unzip(Context context, std::string unzipPath, const Asset::DlcJournal* journal);
    Engine::Task<bool> Unpack(std::string zipPath, std::string path, std::shared_ptr<PatchArchive::Made> made);
    Engine::Task<> AnnounceUnzip(Context context);
    Engine::Task<bool> Download(Context context, Entry entry);
    Engine::Task<bool> Fetch(Entry entry, Engine::CancellationToken cancellation);

    int m_maxDownloadThreads = 1;

    /// Patches carry scripts, so without this only HTTPS and loopback addresses are asked.
    bool m_allowPlainHttp = false;

    std::shared_ptr<Proto::PatchVersionInfo> m_patchInfo;
    std::int64_t m_totalBytesToDownload = 0;
    std::int64_t m_totalDownloadedBytes = Stale;

    Activity m_activity = Activity::Idle;
    Entries m_runningDlc;
    Engine::CancellationSource m_closing;
    std::vector<Engine::Task<>> m_fileWork;
};

} // namespace VEXA::Patch
