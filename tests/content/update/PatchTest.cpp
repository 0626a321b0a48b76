/*
 * Plays the update of the client from the offer to the content on disk, against a test server
 * whose patch list each test builds. Check fetches the list, Download applies the base archives,
 * and DownloadDlc brings downloadable content by way of a staging folder. Boot starts the client
 * again on the same data folder, so what is expected after it rests on the records, the lock and
 * the files alone. Expected log lines are taken as they are checked, and several tests end by
 * proving that none is left. The later tests damage that folder in many ways and expect all
 * content whole in the end.
 */
#include "content/assets/AssetManager.h"
#include "content/update/ConfigDataManager.h"
#include "content/update/PatchArchive.h"
#include "content/update/PatchManager.h"
#include "content/update/UpdateTest.h"
#include "engine/base/io/Files.h"
#include "engine/device/DiskSpace.h"
#include "pack/Packer.h"
#include "proto/ProtoExtension.h"
#include "proto/schemas/config.pb.h"
#include "support/common/EndlessServer.h"
#include "support/common/Limits.h"
#include "support/common/Zip.h"

#include <sys/stat.h>

#include <set>
#include <thread>

namespace Test {
namespace {

namespace fs = std::filesystem;
using namespace Engine;
using namespace testing;
using VEXA::Asset::AssetManager;
using VEXA::Patch::PatchManager;
using VEXA::Proto::PatchVersionInfoEntry;
using Events = std::vector<std::string>;

// The list is sent afresh by each Check, so a test changes it between checks to play a server that
// adds, withdraws or corrects a release. Base archives stand in its history and those of
// downloadable content in its dlc.
class PatchRun : public UpdateTest {
protected:
    /// Serves an archive and adds it to the patch list.
    PatchVersionInfoEntry& Offer(const std::string& path, const Bytes& archive, const std::string& dlcName = "") {
        server.Answer(path, 200, archive);
        // The reference points into the list. Adding further entries leaves it valid, but clearing
        // the list or deleting this entry does not, so tests that do so must ask for a new one.
        PatchVersionInfoEntry& entry = dlcName.empty() ? *list.add_history() : *list.add_dlc();
        // The entry is already in the list here, so the first base archive gets version 1. An
        // archive of downloadable content gets the number of base archives so far, which may be 0.
        entry.set_version(list.history_size());
        entry.set_length(static_cast<int>(archive.size()));
        // The checksum travels as a signed 32-bit number, so one above 2147483647 is written as a
        // negative number with the same bits.
        entry.set_checksum(static_cast<int>(Crc32(archive)));
        entry.add_urls(server.Url(path));
        entry.set_dlcname(dlcName);
        return entry;
    }

    /// Patch N brings the file "N", and replaces "latest".
    PatchVersionInfoEntry& OfferNext() {
        // The entry is not in the list yet, hence the one more: this number is the same as the
        // version that Offer then gives.
        const std::string number = std::to_string(list.history_size() + 1);
        return Offer(fmt::format("/{}.zip", number), Zip({{number, number}, {"latest", number}}));
    }

    Events Check() {
        server.Answer("/clientupdate/", 200, ProtoExtension::ToJson(list));
        // The host is set at every check, as a Boot brings a new manager that knows nothing of
        // what was set on the old one.
        Updater().host = server.Url("");
        Updater().FetchPatchInfo();
        return AwaitEvent("");
    }

    Events Download() {
        RunLua("Host.VEXA.Patch.PatchManager.Instance:StartPatchDownload()");
        return AwaitEvent("DownloadResult");
    }

    std::string Update() {
        Check();
        return Download().back();
    }

    std::string Patched(std::string_view file) const {
        const std::string path = Files::Join(AssetManager::PatchRoot(), file);
        // A file that does not exist gives a word instead of an error, so several files can be
        // compared as one text: "1missing" says that the first is there and the second is not.
        return Files::Exists(path) ? Files::Read(path) : "missing";
    }

    static std::vector<int> Pending() {
        std::vector<int> versions;
        // The manager's list holds what the last check found still to be applied, so Check must
        // come first.
        for (const auto& entry : Updater().basePatchEntry) versions.push_back(entry->version());
        return versions;
    }

    /// The names in a folder, sorted.
    static std::vector<std::string> Folder(const fs::path& path) {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(path)) names.push_back(entry.path().filename());
        std::ranges::sort(names);
        return names;
    }

    static PatchManager& Updater() { return *PatchManager::Instance(); }
    static AssetManager& Assets() { return *AssetManager::Instance(); }

    // The walks of what an update leaves. A base update and a run of downloadable content bring bundles in folders;
    // a second release brings only the first of each kind, so that what was lost of the others can only come back
    // from the first.

    /// Applies the first release, and offers the second. What the first left is in the folder returned.
    fs::path PrepareTheWalk() {
        // The packaged texts are what a patched bundle falls back on. They let a walk tell content
        // that came from a patch from content that merely loads.
        for (const std::string& refPath : WalkedBase) Author(fmt::format("Assets/{}.txt", refPath), "packaged");
        for (const std::string& refPath : WalkedDownloadable) Author(fmt::format("Assets/{}.txt", refPath), "packaged");
        SetConstants(R"("dlcClient": true)");
        OfferTheWalkedRelease(1);
        Boot();
        UpdateAsTheGameDoes();
        // The client is stopped before its folder is copied, so that the copy is of a finished
        // state. The second release is offered afterwards, and stays in the list for every walk
        // that follows.
        Stop();
        const fs::path reference = folder / "reference";
        fs::copy(options.dataFolder, reference, fs::copy_options::recursive);
        OfferTheWalkedRelease(2);
        return reference;
    }

    /// Lays something at `relative` in a copy of what the first release left, plays the update there as the game
    /// does, and expects all the content whole. Where it was laid is returned.
    fs::path Walk(const fs::path& reference, const fs::path& relative,
                  const std::function<void(const fs::path& at)>& lay) {
        const fs::path data = options.dataFolder;
        fs::remove_all(data);
        fs::copy(reference, data, fs::copy_options::recursive);
        // What stood at the place is removed first, and the folders above it are made, as the
        // place may be a draft or a download that the first release did not leave.
        fs::remove_all(data / relative);
        fs::create_directories((data / relative).parent_path());
        lay(data / relative);

        // Damage is met at different times: at the start, during an update, or when a bundle is
        // first loaded. The first round therefore also loads all texts, the second start and
        // update bring back what was found lost, and the third start shows the outcome.
        Boot();
        UpdateAsTheGameDoes();
        LoadTexts(WalkedBase);
        LoadTexts(WalkedDownloadable);
        Boot();
        UpdateAsTheGameDoes();
        Boot();
        EXPECT_EQ(Assets().FullVersion(), "1.0.0.2");
        for (const auto& refPaths : {WalkedBase, WalkedDownloadable}) {
            std::vector<std::string> expected;
            // The first text of each list comes from the second release and the others from the
            // first: "Texts/Story 2", but "Texts/Deep/Cave 1" and "Lone 1". The word "packaged"
            // here would mean that a patch was lost for good.
            for (const std::string& refPath : refPaths)
                expected.push_back(WalkedText(refPath, refPath == refPaths.front() ? 2 : 1));
            EXPECT_EQ(LoadTexts(refPaths), expected);
        }
        EXPECT_THAT(Check(), ElementsAre("DownloadResult NoUpdates"));
        EXPECT_TRUE(Updater().CheckDlc("maps"));
        EXPECT_FALSE(Assets().PatchLocked());
        return data / relative;
    }

    /// The drafts of bundles in "Patch/dlc", where a run moves files in, and of the base bundles that the second
    /// release does not bring. What is laid there lies untouched, and does no harm.
    static const std::set<fs::path>& NeverDraftedAgain() {
        static const std::set<fs::path> drafts = {"Patch/AssetBundle/Texts/Deep/Cave.ab.draft",
                                                  "Patch/AssetBundle/Lone.ab.draft", "Patch/dlc/Places/Hill.ab.draft",
                                                  "Patch/dlc/Valley.ab.draft"};
        return drafts;
    }

    /// The files that the second release's downloads write into, which are the client's own as its drafts are.
    static const std::set<fs::path>& Downloads() {
        static const std::set<fs::path> files = {"Cache/PatchCache/2.zip", "Cache/PatchCache/maps2.zip"};
        return files;
    }

    VEXA::Proto::PatchVersionInfo list;

private:
    // The order counts: the first name of each list is the one that the second release brings
    // again.
    static inline const std::vector<std::string> WalkedBase = {"Texts/Story", "Texts/Deep/Cave", "Lone"};
    static inline const std::vector<std::string> WalkedDownloadable = {"Places/Hill", "Valley"};

    static std::string WalkedText(const std::string& refPath, int version) {
        return fmt::format("{} {}", refPath, version);
    }

    void OfferTheWalkedRelease(int version) {
        // One archive is offered for each kind, such as "/1.zip" with its bundles under
        // "AssetBundle/" and "/maps1.zip" with bundles at its root, as content of the second kind
        // is unpacked into a folder of its own.
        for (const auto& [refPaths, bundles, dlcName] :
             {std::tuple(WalkedBase, "AssetBundle/", ""), std::tuple(WalkedDownloadable, "", "maps")}) {
            std::vector<std::pair<std::string, Bytes>> files;
            for (const std::string& refPath : refPaths) {
                if (version > 1 && refPath != refPaths.front()) continue;
                const std::string bundle = refPath + ".ab";
                const Engine::BundleFile file{
                    refPath, {{fs::path(refPath).filename(), "Engine.TextAsset", {}, WalkedText(refPath, version)}}};
                files.emplace_back(bundles + bundle, Pack::EncodeAssetBundle(file, bundle));
            }
            Offer(fmt::format("/{}{}.zip", dlcName, version), Zip(files), dlcName);
        }
    }

    /// It asks for the update until it is complete, and then takes its content.
    void UpdateAsTheGameDoes() {
        // The check stands in the loop's condition, so it runs before each download and at least
        // once, and CheckDlc below has a list to look at. One failed run is normal after damage,
        // and three tries bound a client that does not recover.
        for (int tries = 0; tries < 3 && Check() != Events{"DownloadResult NoUpdates"}; ++tries) Download();
        for (int tries = 0; tries < 3 && !Updater().CheckDlc("maps"); ++tries) {
            Updater().DownloadDlc("maps");
            AwaitEvent("DownloadResult");
        }
    }

    std::vector<std::string> LoadTexts(const std::vector<std::string>& refPaths) {
        std::vector<std::string> texts;
        for (const std::string& refPath : refPaths) texts.push_back(Assets().GetText(refPath).value_or("none"));
        return texts;
    }
};

using PatchCheck = PatchRun;

TEST_F(PatchCheck, WaitsForTheConfigurationAndThenForTheScriptsToAnswerAnOffer) {
    server.Answer("/app_version/", 200, R"({"appUrl": "https://shop/app"})");
    // The sizes of the first two add up to 4000000001, which no signed 32-bit number holds. The
    // third names downloadable content and must not be counted, although it stands in the history.
    server.Answer("/clientupdate/", 200, R"({"history": [
        {"length": 2000000000}, {"length": 2000000001}, {"length": 5, "dlcName": "maps"}]})");
    Boot();
    // The slashes at the end of the host must not reach the request: the server is to see
    // "/app_version/" with a single one.
    Updater().host = server.Url("//");
    Updater().VerifyPatchData();
    Seconds(1.5);
    // While no configuration is known, the manager repeats its status once a second or so and
    // sends no request.
    EXPECT_THAT(TakeEvents(), AllOf(SizeIs(2), Each("DownloadStatus Patch_NetworkNotAvailable")));

    ConfigDataManager::Instance()->ProcessDynamicConfig(R"({"entries": [{}]})");
    EXPECT_THAT(AwaitEvent("Offer"), ElementsAre("Offer https://shop/app"));
    Seconds(1);
    // The new app is offered first, and the patch list is not asked for until the scripts answer
    // with goOn().
    EXPECT_THAT(server.Targets(), ElementsAre("/app_version/"));
    RunLua("goOn()");
    EXPECT_THAT(AwaitEvent(""), ElementsAre("PatchAvaiable 4000000001"));
}

TEST_F(PatchCheck, EndsAsTheRepliesAndTheKindOfClientDemand) {
    Boot();
    Updater().host = server.Url("");
    EXPECT_EQ(Updater().TotalDownloadedBytes(), -1);
    // A 404 means that there is nothing to update, unless the client is tiny and has no patch yet,
    // as it then lacks content it needs. With patch version 3 even a 500 lets the tiny client go
    // on, though it is logged. The last checksum is 2 to the power of 32 less 5, too large for the
    // signed field, so the whole reply is refused.
    const struct {
        int status;
        const char* reply;
        bool isTiny;
        int patchVersion;
        const char* end;
        int errorLines;
    } cases[] = {
        {200, "{}", true, 0, "DownloadResult NoUpdates", 0},
        {404, "", false, 0, "DownloadResult NoUpdates", 0},
        {404, "", true, 0, "ErrorOnFirstExtensionResource", 0},
        {500, "", true, 3, "DownloadResult NoUpdates", 2},
        {200, "<html>", false, 0, "DownloadResult DownloadError", 3},
        {200, R"({"history": [{"checksum": 4294967291}]})", false, 0, "DownloadResult DownloadError", 2},
    };
    for (const auto& [status, reply, isTiny, patchVersion, end, errorLines] : cases) {
        for (const char* route : {"/app_version/", "/clientupdate/"}) server.Answer(route, status, reply);
        // Both values are set on the running client, without a new start, so every case sets both
        // and none inherits them from the one before.
        Assets().ConstConfig->set_tinyclient(isTiny);
        Assets().VersionInfo->set_patchversion(patchVersion);
        Updater().FetchAppVersionInfo();
        EXPECT_THAT(AwaitEvent(""), ElementsAre(end)) << status << reply;
        EXPECT_EQ(log.TakeErrors(""), errorLines) << status << reply;
    }
}

TEST_F(PatchRun, AppliesTheArchivesInOrderBehindTheLockAndRemembersThem) {
    int total = 0;
    for (int i = 0; i < 4; ++i) total += OfferNext().length();
    // The good address is added at the end before the first is replaced by one that answers 503.
    // The second archive therefore succeeds through its second mirror, with one error for the
    // first.
    list.mutable_history(1)->add_urls(list.history(1).urls(0));
    list.mutable_history(1)->set_urls(0, server.Url("/down.zip"));
    server.Answer("/down.zip", 503);
    Boot();
    // No check has been made yet, so there is no list and nothing to download.
    EXPECT_THAT(Download(), ElementsAre("DownloadResult NoUpdates"));
    EXPECT_THAT(Check(), ElementsAre(fmt::format("PatchAvaiable {}", total)));

    // A script that fails on each progress event must not stop the run. Four archives give four
    // progress events, and so four of its errors.
    RunLua("require('Framework/Store').shared.On('Patch/UnzipProgress', function() error 'a faulty listener' end)");
    Updater().StartPatchDownload();
    EXPECT_TRUE(Assets().PatchLocked());
    // With a run under way, this call and the start inside Download are both refused, which makes
    // the two lines counted below. Download then still returns the events of the run that goes on.
    Updater().DownloadDlc("maps");
    Events events = Download();
    EXPECT_EQ(log.Take("Download refused"), 2);
    EXPECT_EQ(log.TakeErrors("a faulty listener"), 4);
    EXPECT_EQ(log.TakeErrors("/down.zip"), 1);
    // The unpacking status is taken out before the comparison, so the order below holds for the
    // other events whatever its place among them. The count also proves that it came once.
    EXPECT_EQ(std::erase(events, "DownloadStatus Patch_Unzip"), 1u);
    EXPECT_THAT(events,
                ElementsAre("UnzipProgress 0.25", "UnzipProgress 0.5", "UnzipProgress 0.75", "UnzipProgress 1.0",
                            "DownloadStatus Patch_DownloadFinish", "DownloadResult Updated"));
    EXPECT_EQ(RunLua("return progress").ToString(), fmt::format("{0}/{0}", total));
    // The file "1" comes from the first archive alone, while "latest" is replaced by each in turn,
    // so "14" proves both that the first was applied and that the fourth came last.
    EXPECT_EQ(Patched("1") + Patched("latest"), "14");
    EXPECT_TRUE(fs::is_empty(Assets().PatchCachePath()));
    EXPECT_THAT(Download(), ElementsAre("DownloadResult NoUpdates"));

    Boot();
    EXPECT_EQ(Assets().FullVersion(), "1.0.0.4");
    EXPECT_FALSE(Assets().PatchLocked());
    EXPECT_THAT(Check(), ElementsAre("DownloadResult NoUpdates"));

    PlayLua("require('Framework/Async').Await(Host.VEXA.Patch.PatchManager.Instance:CleanPatch())");
    EXPECT_EQ(Patched("latest"), "missing");
    EXPECT_EQ(Assets().FullVersion(), "1.0.0.0");
    Check();
    // The records go with the files: a clean that left them would make this check find no updates.
    EXPECT_THAT(Pending(), ElementsAre(1, 2, 3, 4));
}

TEST_F(PatchRun, BadChecksumKeepsEarlierArchivesAndTheLock) {
    OfferNext();
    // As an unsigned number -5 is 4294967295 less 4, which is the 4294967291 that the log line
    // shows.
    OfferNext().set_checksum(-5);
    OfferNext();
    Boot();
    EXPECT_EQ(Update(), "DownloadResult DownloadError");
    EXPECT_EQ(log.Take(":4294967291"), 1);
    EXPECT_EQ(log.TakeErrors("Patch download failed: " + server.Url("/2.zip")), 1);
    EXPECT_EQ(log.TakeErrors("Unzip was halted"), 1);
    // The failure of the second archive ends the run before the third is asked for.
    EXPECT_THAT(server.Targets(), Not(Contains("/3.zip")));
    EXPECT_TRUE(fs::is_empty(Assets().PatchCachePath()));

    Boot();
    EXPECT_TRUE(Assets().PatchLocked());
    // The version rises when a whole run is done, so it is still the old one, although the first
    // archive is on disk and recorded. That record is why 2 and 3 alone are pending.
    EXPECT_EQ(Assets().FullVersion(), "1.0.0.0");
    Check();
    EXPECT_THAT(Pending(), ElementsAre(2, 3));

    // The server withdraws both, which leaves a lock that no run would lift.
    list.mutable_history()->DeleteSubrange(1, 2);
    Files::Write(AssetManager::PatchRoot() + "/2", "half of a withdrawn archive");
    // The lock stays while the list holds nothing that is pending, so the client forgets its
    // patches and offers the first archive again. The half file must be gone at the end, which
    // shows that the patched content was cleared and not just written over.
    EXPECT_THAT(Check(), ElementsAre(StartsWith("PatchAvaiable")));
    EXPECT_FALSE(Assets().PatchLocked());
    EXPECT_EQ(Download().back(), "DownloadResult Updated");
    EXPECT_EQ(Patched("1") + Patched("2"), "1missing");
}

TEST_F(PatchRun, AMirrorThatSendsMoreThanTheArchiveIsCutOffAndTheNextTried) {
    const EndlessServer endless(256 << 20);
    PatchVersionInfoEntry& first = OfferNext();
    first.add_urls(first.urls(0));
    // The address carries a name and a password. The log must show it as in `shown` below, with
    // *** in their place.
    first.set_urls(0, endless.Url("/1.zip", "hero:s3cret"));
    Boot();
    EXPECT_EQ(Update(), "DownloadResult Updated");
    EXPECT_EQ(Patched("latest"), "1");

    OfferNext().set_urls(0, endless.Url("/2.zip", "hero:s3cret"));
    EXPECT_EQ(Update(), "DownloadResult DownloadError");
    EXPECT_TRUE(fs::is_empty(Assets().PatchCachePath()));
    EXPECT_EQ(endless.Requests(), 2);
    // The server would send up to 256 MiB, so less than 32 MiB shows that the client cuts the
    // answer off near the length in the list instead of reading to the end.
    EXPECT_LT(endless.SentBytes(), 32u << 20);

    EXPECT_THAT(log.Lines(), Each(Not(HasSubstr("s3cret"))));
    const std::string shown = endless.Url("/", "***");
    for (const int version : {1, 2}) {
        const std::string mirror = fmt::format("{}{}.zip", shown, version);
        const int length = list.history(version - 1).length();
        EXPECT_EQ(log.TakeErrors(fmt::format("The answer from {} is longer than the {} bytes allowed", mirror, length)),
                  1);
        // The lines name both mirrors, that of the successful first update as well as that of the
        // failed second one, so each version has its own pair.
        EXPECT_EQ(log.TakeErrors("Remote fetch failed: " + mirror), 1);
    }
    EXPECT_EQ(log.TakeErrors("Patch download failed: " + shown + "2.zip"), 1);
    EXPECT_EQ(log.TakeErrors("Unzip was halted"), 1);
}

TEST_F(PatchRun, AMirrorWithoutTheArchiveGivesWayToTheNext) {
    PatchVersionInfoEntry& first = OfferNext();
    first.add_urls(first.urls(0));
    first.set_urls(0, server.Url("/gone/1.zip"));
    Boot();
    EXPECT_EQ(Update(), "DownloadResult Updated");
    EXPECT_EQ(Patched("latest"), "1");
    // An archive that a mirror does not have is a warning, and no error is left over when the next
    // mirror has it.
    EXPECT_EQ(log.Take(LogChannel::Warning, "Patch archive not found: " + server.Url("/gone/1.zip")), 1);

    PatchVersionInfoEntry& second = OfferNext();
    second.set_urls(0, server.Url("/gone/2.zip"));
    second.add_urls(server.Url("/gone/2b.zip"));
    EXPECT_EQ(Update(), "DownloadResult DownloadError");
    // The text stops at "/gone/2" and so matches both 2.zip and 2b.zip, which gives 2. The error
    // after it names the entry by its first address.
    EXPECT_EQ(log.Take(LogChannel::Warning, "Patch archive not found: " + server.Url("/gone/2")), 2);
    EXPECT_EQ(log.TakeErrors("Patch download failed: " + server.Url("/gone/2.zip")), 1);
    EXPECT_EQ(log.TakeErrors("Unzip was halted"), 1);
    EXPECT_THAT(server.Targets(), IsSupersetOf({"/gone/1.zip", "/1.zip", "/gone/2.zip", "/gone/2b.zip"}));
    EXPECT_EQ(Patched("latest"), "1");
}

TEST_F(PatchRun, ABadArchiveChangesNoFileAndEndsTheDownloadsBehindIt) {
    OfferNext();
    Boot();
    ASSERT_EQ(Update(), "DownloadResult Updated");
    // The limit of 1048576 bytes makes the case with 2 MiB of zeros too large: with the 3 bytes of
    // "bad" its entries take 2097155.
    DiskSpace::Limit(1 << 20);

    const Bytes sound = Zip({{"latest", "some new content"}});
    Bytes damaged = sound;
    // The text is found as it is because the archive is stored uncompressed, and one changed bit
    // spoils that entry. Offer takes its checksum from the damaged bytes, so the download passes
    // and the unpacking has to find the fault.
    damaged[damaged.find("some new")] ^= 1;
    const struct {
        const char* name;
        Bytes archive;
        std::string says;
    } cases[] = {
        {"empty", ""},
        {"no archive", "<html>"},
        {"truncated", sound.substr(0, sound.size() - 30)},
        {"damaged", damaged},
        {"absolute", Zip({{"latest", "bad"}, {folder / "data/escaped", "bad"}})},
        {"upwards", Zip({{"latest", "bad"}, {"a/../../escaped", "bad"}})},
        {"upwards with backslashes", Zip({{"latest", "bad"}, {R"(a\..\..\escaped)", "bad"}}),
         R"(the entry 'a\..\..\escaped' is outside the destination)"},
        {"larger than its header", Declaring(Zip({{"latest", "bad, and longer than it says"}}, true), "latest", 3),
         "the entry 'latest' holds more than the 3 bytes that its header declares"},
        {"larger than the free space", Zip({{"latest", "bad"}, {"zeros", Bytes(2 << 20, '\0')}}, true),
         fmt::format("its entries take {} bytes, more than the 1048576 free for '{}'", (2 << 20) + 3,
                     AssetManager::PatchRoot())},
        {"a file and a folder", Zip({{"new", "bad"}, {"new/inside", "bad"}}),
         "the entry 'new' is a file, and a folder of other entries"},
    };
    int held = 0;
    for (const auto& [name, archive, says] : cases) {
        SCOPED_TRACE(name);
        // This leaves the first, applied archive alone in the list, so the bad one is always
        // version 2 and the next always version 3.
        list.mutable_history()->DeleteSubrange(1, list.history_size() - 1);
        Offer("/2.zip", archive);
        // The archive behind it is on its way when the run ends. Each case has its own, as the server has a thread
        // for each that is held.
        const std::string behind = fmt::format("/behind-{}.zip", ++held);
        // The held archive must not delay the end of the run: the result is awaited before it is
        // released.
        server.Hold(behind);
        Offer(behind, Zip({{"latest", "3"}}));
        EXPECT_EQ(Update(), "DownloadResult UnzipError");
        server.Release(behind);
        // Cases without a text of their own are matched by the beginning of the line, which names
        // the archive.
        EXPECT_EQ(log.TakeErrors(fmt::format("cannot unpack '{}/2.zip': {}", Assets().PatchCachePath(), says)), 1);
        EXPECT_FALSE(Assets().ContainPatchInfoMeta(list.history(1)));
        EXPECT_TRUE(Assets().PatchLocked());
        // Several archives hold a good "latest" before their bad entry. It must still be "1", so
        // an archive is judged as a whole before its first file is written.
        EXPECT_EQ(Patched("latest"), "1");
        EXPECT_FALSE(fs::exists(folder / "data/escaped"));
        EXPECT_EQ(Patched("new"), "missing");
        EXPECT_TRUE(fs::is_empty(Assets().PatchCachePath()));
    }
}

TEST_F(PatchRun, TheServerChoosesNoFileAndNoPlainHttp) {
    const std::string victim = folder / "victim";
    Files::Write(victim, "precious");
    Boot();
    // The first address of this redirect is allowed and its target is plain HTTP beyond loopback,
    // so the client must check each step and not just the address in the list.
    server.Redirect("/moved.zip", server.Url("/1.zip", "0.0.0.0"));
    for (const std::string& url :
         {server.Url("/a/"), server.Url(""), server.Url("/a/%2e%2e"), server.Url("/..%2F..%2F..%2Fvictim"),
          server.Url("/a%00.zip"), server.Url("/1.zip", "0.0.0.0"), server.Url("/moved.zip"), std::string("1.zip")}) {
        list.Clear();
        // The list is cleared first, so each address is tried as the sole mirror of version 1.
        // They give no file name, one that turns into ".." or holds "/" once %2e and %2F are
        // decoded, a zero byte, a host that is not allowed, or no scheme.
        OfferNext().set_urls(0, url);
        EXPECT_EQ(Update(), "DownloadResult DownloadError") << url;
        EXPECT_GE(log.TakeErrors(""), 2) << url;
    }
    // Apart from the checks, the one request let through is that of the redirect, and the archive
    // behind it is not fetched.
    EXPECT_THAT(server.Targets(), Each(AnyOf("/clientupdate/", "/moved.zip")));

    list.Clear();
    // The local path is the client's own note in the entry. One that comes from the server must be
    // dropped, or the download would write over the file it names.
    OfferNext().mutable_localinfo()->set_localpath(victim);
    EXPECT_EQ(Update(), "DownloadResult Updated");
    EXPECT_EQ(Files::Read(victim), "precious");
}

TEST_F(PatchRun, ArchivesOfOneNameDownloadSideBySideAndUnpackInOrder) {
    AddTemplate("Managers/PatchManager",
                R"({"components": [{"$type": "VEXA.Patch.PatchManager", "m_maxDownloadThreads": 2}]})");
    // The name "a/../first" leads back into the destination and is accepted as "first", unlike the
    // names that lead out of it. The entry "empty/" must become a folder although it holds
    // nothing.
    Offer("/one/patch.zip", Zip({{"empty/", ""}, {"a/../first", "1"}, {"latest", "1"}}));
    // By another name, as requests to one host wait for its first answer to learn whether they can share a connection.
    Offer("/two/patch.zip", Zip({{"latest", "2"}})).set_urls(0, server.Url("/two/patch.zip", "localhost"));
    server.Hold("/one/patch.zip");
    Boot();
    Check();
    Updater().StartPatchDownload();
    // The second archive is complete while the first is still held, which two threads alone allow.
    // Both are called patch.zip, so they also must not share a file in the cache.
    RunUntil([] { return Updater().basePatchEntry[1]->localinfo().available(); });
    server.Release("/one/patch.zip");
    EXPECT_EQ(AwaitEvent("DownloadResult").back(), "DownloadResult Updated");
    // "latest" ends as "2" although that archive came first over the network: the order of the
    // list decides.
    EXPECT_EQ(Patched("first") + Patched("latest"), "12");
    EXPECT_TRUE(fs::is_directory(AssetManager::PatchRoot() + "/empty"));
}

// Each case finds the device full at one write of the update: no file can grow beyond the room that is left, and that
// write is the first one to be larger. The records are made larger than an archive, and the version record than the
// other. The lock is empty, and cannot be made where nothing new can be.
TEST_F(PatchRun, AFullDiskGivesAnErrorAndLosesNothing) {
    // The room grows from case to case so that the writes before the one in question still fit.
    // With 1024 bytes the archive fits and the record, padded by 2 KiB, does not; with 3 KiB that
    // record fits and the version record, padded by 4 KiB, does not.
    constexpr std::uint64_t NoLimit = std::numeric_limits<std::uint64_t>::max();
    const struct {
        const char* name;
        std::uint64_t room;
        bool isRefusedByItsFolder; ///< a data folder that may not be written in, as no room is too small for it
        bool bringsALargeFile;
        const char* result;
        const char* failed; ///< the file that the error names, in the data folder
    } cases[] = {
        {"the lock", NoLimit, true, false, "DownloadError", "Patch.lock.draft"},
        {"the archive", 64, false, false, "DownloadError", "Cache/PatchCache/{}.zip"},
        {"an unpacked file", 8 * 1024, false, true, "UnzipError", "Patch/large.draft"},
        {"the record of applied patches", 1024, false, false, "UnzipError", "PatchInfoMeta.draft"},
        {"the version record", 3 * 1024, false, false, "UnzipError", "GameVersionInfo.draft"},
    };
    OfferNext();
    Boot();
    ASSERT_EQ(Update(), "DownloadResult Updated");
    PatchVersionInfoEntry padding;
    padding.set_dlcname(std::string(2 * 1024, 'x'));
    Assets().UpdatePatchInfoMeta(padding);
    Assets().VersionInfo->set_patchchecksum(std::string(4 * 1024, 'x'));
    Assets().SaveVersionInfo();
    for (const auto& [name, room, isRefusedByItsFolder, bringsALargeFile, result, failed] : cases) {
        SCOPED_TRACE(name);
        const std::string number = std::to_string(list.history_size() + 1);
        // The archive is compressed, so 16 KiB of one letter pass the limit of 8 KiB as a download
        // and exceed it as a file.
        std::vector<std::pair<std::string, Bytes>> files = {{number, number}, {"latest", number}};
        if (bringsALargeFile) files.emplace_back("large", Bytes(16 * 1024, 'x'));
        const int version = Offer(fmt::format("/{}.zip", number), Zip(files, true)).version();
        Check();
        {
            const FileSizeLimit full(room);
            if (isRefusedByItsFolder) {
                // The folder is closed for the call that starts the run, which is where the lock
                // is made, and opened again before anything else.
                const UnwritableFolder unwritable(options.dataFolder);
                Updater().StartPatchDownload();
            } else {
                Updater().StartPatchDownload();
            }
            // The result is awaited inside the block, as the limit ends with it and the write
            // would then succeed.
            EXPECT_EQ(AwaitEvent("DownloadResult").back(), fmt::format("DownloadResult {}", result));
        }
        // A download is tried again, and says so each time.
        EXPECT_GE(
            log.TakeErrors(fmt::format("'{}/{}'", options.dataFolder, fmt::format(fmt::runtime(failed), version))), 1);
        // What else the failure logged is dropped, so the next case counts its own lines.
        log.TakeErrors("");

        Boot();
        EXPECT_EQ(Assets().VersionInfo->patchversion(), version - 1);
        // The new file may be in place already when the failure comes later, at the records.
        // Either text is whole, and the version on record stays the old one in each case.
        EXPECT_THAT(Patched("latest"), AnyOf(std::to_string(version - 1), std::to_string(version)));
        EXPECT_EQ(Update(), "DownloadResult Updated");
        EXPECT_EQ(Patched("1") + Patched("latest"), fmt::format("1{}", version));
    }
}

TEST_F(PatchRun, AResetEndsARunWithoutAWordAndTheNextManagerTakesItUp) {
    OfferNext();
    OfferNext();
    OfferNext();
    server.Hold("/2.zip");
    Boot();
    Check();
    Updater().StartPatchDownload();
    AwaitEvent("UnzipProgress");
    // Cleaning in the middle of a run would delete files under it, so the task must fail at once.
    EXPECT_TRUE(Updater().CleanPatch().Failure());
    ChangeScene("ScenePatch", true);
    server.Release("/2.zip");
    // The held archive arrives after the manager that asked for it is gone. The wait gives it time
    // to come in, and no event may follow.
    Seconds(2);
    EXPECT_THAT(TakeEvents(), IsEmpty());

    Check();
    // The first archive was unpacked and recorded before the reset, so the next manager takes up
    // the other two.
    EXPECT_THAT(Pending(), ElementsAre(2, 3));
    EXPECT_EQ(Download().back(), "DownloadResult Updated");
}

TEST_F(PatchRun, AVerificationThatOutlastsItsManagerDeletesNothing) {
    Boot();
    const std::string archive = folder / "data/1.zip";
    Files::Write(archive, "the beginning of the next manager's download");
    // The checksum 1 is wrong on purpose, as a file that does not match is deleted. The manager
    // goes before the task is awaited, and the result must then be false with the file left in
    // place.
    const Task<bool> matches = Updater().VerifyChecksum(archive, 1);
    Updater().DestroyNow();
    EXPECT_FALSE(Await(matches));
    EXPECT_TRUE(fs::exists(archive));
}

TEST_F(PatchRun, DownloadableContentHasItsOwnFolderAndFiguresAndNeitherLockNorVersion) {
    OfferNext();
    const int total = Offer("/m1.zip", Zip({{"hill", "1"}}), "maps").length() +
                      Offer("/m2.zip", Zip({{"valley", "22"}}), "maps").length();
    Offer("/v.zip", Zip({{"voice", "1"}}), "voices");
    Boot();
    // A client that does not take downloadable content counts all of it as present, so the flag
    // has to be set before the checks below say anything.
    EXPECT_TRUE(Updater().CheckDlc("maps"));
    Assets().ConstConfig->set_dlcclient(true);
    Check();
    EXPECT_FALSE(Updater().CheckDlc("maps"));

    RunLua("Host.VEXA.Patch.PatchManager.Instance:DownloadDlc('maps')");
    EXPECT_FALSE(Assets().PatchLocked());
    // The progress counts the two archives of "maps" alone, hence the steps of a half, and the
    // figure shown afterwards is the sum of their lengths without that of "voices".
    EXPECT_THAT(AwaitEvent("DownloadResult"), UnorderedElementsAre("DownloadStatus Patch_Unzip", "UnzipProgress 0.5",
                                                                   "UnzipProgress 1.0", "DownloadResult Updated"));
    EXPECT_EQ(RunLua("return progress").ToString(), fmt::format("{0}/{0}", total));
    EXPECT_EQ(Patched("dlc/hill") + Patched("dlc/valley"), "122");
    EXPECT_EQ(Assets().FullVersion(), "1.0.0.0");
    EXPECT_TRUE(Updater().CheckDlc("maps"));
    EXPECT_FALSE(Updater().CheckDlc("voices"));

    // An unknown name is logged and counts as not there, yet a download of it ends as updated,
    // since there is nothing to bring.
    EXPECT_FALSE(Updater().CheckDlc("films"));
    EXPECT_EQ(log.TakeErrors("films was not found in clientupdate response"), 1);
    Updater().DownloadDlc("films");
    EXPECT_EQ(AwaitEvent("DownloadResult").back(), "DownloadResult Updated");
}

TEST_F(PatchRun, DownloadableContentIsSeenWholeOrAsItWasBefore) {
    Offer("/m1.zip", Zip({{"hill", "1"}, {"valley", "1"}}), "maps");
    Offer("/m2.zip", Zip({{"valley", "2"}, {"lake/deep", "2"}}), "maps");
    server.Hold("/m2.zip");
    Boot();
    Check();
    Updater().DownloadDlc("maps");
    EXPECT_THAT(AwaitEvent("UnzipProgress"), Contains("UnzipProgress 0.5"));
    // The first archive has been unpacked, but into the staging folder, so its file must not be
    // seen while the second is on its way.
    EXPECT_EQ(Patched("dlc/hill"), "missing");
    server.Release("/m2.zip");
    EXPECT_EQ(AwaitEvent("DownloadResult").back(), "DownloadResult Updated");
    const std::string whole = Patched("dlc/hill") + Patched("dlc/valley") + Patched("dlc/lake/deep");
    EXPECT_EQ(whole, "122");

    // A run that fails leaves the content as the last whole run made it, and nothing beside it.
    const struct {
        const char* path;
        Bytes archive;
        int checksum;
        const char* end;
        const char* error;
    } failures[] = {
        {"/checksum.zip", Zip({{"valley", "3"}}), -5, "DownloadError", "Patch download failed"},
        {"/file-and-folder.zip", Zip({{"valley", "3"}, {"lake", "3"}, {"lake/deep", "3"}}), 0, "UnzipError",
         "the entry 'lake' is a file, and a folder of other entries"},
    };
    for (const auto& [path, archive, checksum, end, error] : failures) {
        SCOPED_TRACE(path);
        // The entry kept is already applied, so the run consists of the failing archive alone.
        list.mutable_dlc()->DeleteSubrange(1, list.dlc_size() - 1);
        PatchVersionInfoEntry& entry = Offer(path, archive, "maps");
        if (checksum != 0) entry.set_checksum(checksum);
        Check();
        Updater().DownloadDlc("maps");
        const Events events = AwaitEvent("DownloadResult");
        EXPECT_EQ(events.back(), fmt::format("DownloadResult {}", end));
        EXPECT_THAT(events, Not(Contains("UnzipProgress 1.0")));
        EXPECT_EQ(log.TakeErrors(error), 1);
        log.TakeErrors("Unzip was halted");
        log.Take("Checksum doesn't match");
        // The failing archives carry a "valley" of "3", so a text other than "122" would show that
        // part of them reached the content.
        EXPECT_EQ(Patched("dlc/hill") + Patched("dlc/valley") + Patched("dlc/lake/deep"), whole);
        // Neither the staging folder nor the mark of a whole run may remain beside the two lasting
        // folders.
        EXPECT_THAT(Folder(AssetManager::PatchRoot()), ElementsAre("AssetBundle", "dlc"));
        EXPECT_TRUE(fs::is_empty(Assets().PatchCachePath()));
    }

    // What the run meets in the content of the other kind is set aside as it is moved in.
    list.mutable_dlc()->DeleteSubrange(1, list.dlc_size() - 1);
    Offer("/file-for-a-folder.zip", Zip({{"valley", "3"}, {"lake", "3"}}), "maps");
    Check();
    Updater().DownloadDlc("maps");
    EXPECT_EQ(AwaitEvent("DownloadResult").back(), "DownloadResult Updated");
    const fs::path lake = fs::path(AssetManager::PatchRoot()) / "dlc/lake";
    EXPECT_EQ(log.TakeErrors(fmt::format("'{}' is damaged: it should be a file", lake.string())), 1);
    EXPECT_EQ(Patched("dlc/hill") + Patched("dlc/valley") + Patched("dlc/lake"), "133");
}

TEST_F(PatchRun, AFailedFirstRunOfDownloadableContentLeavesNoneOfItNorItsRecordsAndTheNextRunBringsAll) {
    Offer("/m1.zip", Zip({{"hill", "1"}}), "maps");
    PatchVersionInfoEntry& second = Offer("/m2.zip", Zip({{"valley", "2"}}), "maps");
    // The true checksum is kept, as the same archive is offered correctly at the end of the test.
    const int checksum = second.checksum();
    second.set_checksum(checksum + 1);
    SetConstants(R"("dlcClient": true)");
    Boot();
    Check();
    Updater().DownloadDlc("maps");
    EXPECT_EQ(AwaitEvent("DownloadResult").back(), "DownloadResult DownloadError");
    EXPECT_EQ(log.TakeErrors("Patch download failed"), 1);
    log.TakeErrors("Unzip was halted");
    log.Take("Checksum doesn't match");
    EXPECT_FALSE(fs::exists(AssetManager::PatchRoot() + "/dlc/hill"));
    // The first archive was sound and unpacked, but the staging was thrown away with it. A record
    // left behind would make the client believe that "hill" is there.
    EXPECT_FALSE(Assets().ContainPatchInfoMeta(list.dlc(0)));
    EXPECT_FALSE(Updater().CheckDlc("maps"));

    // Withdrawn, the second leaves the first alone in the list, which is still to be brought.
    const PatchVersionInfoEntry withdrawn = list.dlc(1);
    list.mutable_dlc()->RemoveLast();
    Boot();
    Check();
    EXPECT_FALSE(Updater().CheckDlc("maps"));
    Updater().DownloadDlc("maps");
    EXPECT_EQ(AwaitEvent("DownloadResult").back(), "DownloadResult Updated");
    EXPECT_EQ(Patched("dlc/hill"), "1");
    EXPECT_TRUE(Updater().CheckDlc("maps"));

    *list.add_dlc() = withdrawn;
    // With the checksum put right the run brings the second archive alone, and the first must stay
    // in place beside it.
    list.mutable_dlc(1)->set_checksum(checksum);
    Boot();
    Check();
    EXPECT_FALSE(Updater().CheckDlc("maps"));
    Updater().DownloadDlc("maps");
    EXPECT_EQ(AwaitEvent("DownloadResult").back(), "DownloadResult Updated");
    EXPECT_EQ(Patched("dlc/hill") + Patched("dlc/valley"), "12");
    EXPECT_TRUE(Updater().CheckDlc("maps"));
}

TEST_F(PatchRun, RecordsOfDownloadableContentThatFailToBeSavedAreSavedAsTheRunEnds) {
    Offer("/m1.zip", Zip({{"hill", "1"}}), "maps");
    SetConstants(R"("dlcClient": true)");
    Boot();
    Check();
    // The first save fails, as the record is larger than anything else of the run, and the device has room again soon.
    PatchVersionInfoEntry padding;
    // The padding makes the record larger than 1024 bytes, while the small archive and its file
    // stay below the limit.
    padding.set_dlcname(std::string(2 * 1024, 'x'));
    Assets().UpdatePatchInfoMeta(padding);
    {
        const FileSizeLimit full(1024);
        Updater().DownloadDlc("maps");
        const auto failed = [](const std::string& line) { return line.find("cannot write") != std::string::npos; };
        // The limit is lifted as soon as the error is in the log. The run goes on from there with
        // room, which lets the second attempt at its end succeed.
        RunUntil([&] { return std::ranges::any_of(log.Lines(), failed); });
    }
    EXPECT_EQ(AwaitEvent("DownloadResult").back(), "DownloadResult UnzipError");
    EXPECT_EQ(log.TakeErrors("cannot write"), 1);
    EXPECT_EQ(Patched("dlc/hill"), "1");
    // The run reports an error although its content is whole and known, and the new start below
    // shows that the records reached the disk after all.
    EXPECT_TRUE(Updater().CheckDlc("maps"));

    Boot();
    Check();
    EXPECT_TRUE(Updater().CheckDlc("maps"));
}

TEST_F(PatchRun, AtTheStartDownloadedContentIsMovedInWhenItWasWholeAndThrownAwayOtherwise) {
    using Layout = std::vector<std::pair<std::string, std::string>>;
    // The layouts stand for moments of the move from staging into the content, and an empty
    // optional means that the staging folder is gone. With the mark on disk the result is "122"
    // wherever the move stopped. Without it the staging is thrown away and the old "11" stays.
    const struct {
        const char* name;
        Layout content;
        std::optional<Layout> staged;
        bool isWhole;
        const char* seen;
    } cases[] = {
        {"whole",
         {{"hill", "1"}, {"valley", "1"}},
         Layout{{"valley", "2"}, {"lake/deep", "2"}, {"cave/", ""}},
         true,
         "122"},
        {"whole, in part moved", {{"hill", "1"}, {"valley", "2"}}, Layout{{"lake/deep", "2"}}, true, "122"},
        {"whole, all moved", {{"hill", "1"}, {"valley", "2"}, {"lake/deep", "2"}}, std::nullopt, true, "122"},
        {"unfinished",
         {{"hill", "1"}, {"valley", "1"}},
         Layout{{"valley", "2"}, {"lake/deep", "2"}},
         false,
         "11missing"},
    };
    PatchVersionInfoEntry entry;
    entry.set_version(2);
    entry.set_dlcname("maps");
    VEXA::Proto::PatchInfoMeta records;
    records.add_patchedentries(AssetManager::ConvertPatchEntryToString(entry));
    Boot();
    const fs::path patch = AssetManager::PatchRoot();
    for (const auto& [name, content, staged, isWhole, seen] : cases) {
        SCOPED_TRACE(name);
        // As though the client had stopped after it had kept the run's records, or before.
        Assets().CleanPatchInfoMeta();
        // In the case where everything was moved the entry is already recorded while the mark
        // still lies there. The count below must be 1, so taking up the mark again may not record
        // it twice.
        if (!staged) Assets().UpdatePatchInfoMeta(entry);
        fs::remove_all(patch / "dlc");
        for (const auto& [file, text] : content) Files::Write(patch / "dlc" / file, text);
        if (staged) fs::create_directories(patch / "dlc.staging");
        for (const auto& [file, text] : staged.value_or(Layout{}))
            if (file.ends_with('/')) fs::create_directories(patch / "dlc.staging" / file);
            else Files::Write(patch / "dlc.staging" / file, text);
        if (isWhole) Files::Write(patch / "dlc.commit", ProtoExtension::ByteString(records));

        Boot();
        EXPECT_EQ(log.Take("A download of content was interrupted"), 1);
        EXPECT_EQ(std::ranges::count(Assets().LocalPatchInfo->patchedentries(), records.patchedentries(0)),
                  isWhole ? 1 : 0);
        EXPECT_EQ(Patched("dlc/hill") + Patched("dlc/valley") + Patched("dlc/lake/deep"), seen);
        EXPECT_EQ(fs::is_directory(patch / "dlc/cave"), std::string_view(name) == "whole");
        EXPECT_THAT(Folder(patch), ElementsAre("AssetBundle", "dlc"));
    }

    // Records that cannot be kept do not stop the start, and the next start keeps them.
    Assets().CleanPatchInfoMeta();
    Files::Write(patch / "dlc.commit", ProtoExtension::ByteString(records));
    // Stop, Pack and Reboot are called singly, as packing writes files itself and has to be done
    // before the limit of 0 bytes holds.
    Stop();
    Pack();
    {
        const FileSizeLimit full(0);
        Reboot();
    }
    EXPECT_EQ(log.Take("A download of content was interrupted"), 1);
    EXPECT_EQ(log.TakeErrors("PatchInfoMeta"), 1);
    // The record could not be saved, so the mark must stay for the next start, which finds the
    // interrupted run again and keeps its records.
    EXPECT_FALSE(Assets().ContainPatchInfoMeta(entry));
    Boot();
    EXPECT_EQ(log.Take("A download of content was interrupted"), 1);
    EXPECT_TRUE(Assets().ContainPatchInfoMeta(entry));
    EXPECT_THAT(Folder(patch), ElementsAre("AssetBundle", "dlc"));
}

TEST_F(PatchRun, AtTheStartACommittedRunWhoseWayInIsBlockedIsMovedInOrUndoneAndTheStartGoesOn) {
    // What stands in the content where the run goes is set aside, and a folder's place takes the content's records
    // with it. What unpacking cannot have left in the staging means that the run cannot come in whole: it is undone.
    const struct {
        const char* name;
        const char* blocked;
        std::function<void(const fs::path&)> block;
        const char* says;
        bool isMovedIn;
        bool keepsTheFirst; ///< the record of the archive before the run
    } cases[] = {
        {"a folder where a file goes", "dlc/valley", [](const fs::path& at) { Files::Write(at / "inside", ""); },
         "is damaged: it should be a file", true, true},
        {"a file where a folder goes", "dlc/lake", [](const fs::path& at) { Files::Write(at, ""); },
         "is damaged: it should be a folder", true, false},
        {"a file as the staging", "dlc.staging", [](const fs::path& at) { Files::Write(at, ""); },
         "is damaged: it should be a folder, and the download of content in it is undone", false, false},
        {"a link in the staging", "dlc.staging/odd", [](const fs::path& at) { fs::create_symlink("/nowhere", at); },
         "is damaged: it should be a file or a folder, and the download of content that holds it is undone", false,
         false},
    };
    Offer("/m1.zip", Zip({{"hill", "1"}, {"valley", "1"}}), "maps");
    Offer("/m2.zip", Zip({{"valley", "2"}, {"lake/deep", "2"}}), "maps");
    SetConstants(R"("dlcClient": true)");
    Boot();
    const fs::path patch = AssetManager::PatchRoot();
    const auto content = [&] { return Patched("dlc/hill") + Patched("dlc/valley") + Patched("dlc/lake/deep"); };
    for (const auto& [name, blocked, block, says, isMovedIn, keepsTheFirst] : cases) {
        SCOPED_TRACE(name);
        // As though the client had stopped once the second archive was unpacked, and the run marked whole.
        Assets().CleanPatchInfoMeta();
        // The first archive is on record and the second stands in the mark alone, as it would
        // after a stop between marking the run and moving it in.
        Assets().UpdatePatchInfoMeta(list.dlc(0));
        fs::remove_all(patch / "dlc");
        Files::Write(patch / "dlc/hill", "1");
        Files::Write(patch / "dlc/valley", "1");
        Files::Write(patch / "dlc.staging/valley", "2");
        Files::Write(patch / "dlc.staging/lake/deep", "2");
        VEXA::Proto::PatchInfoMeta records;
        records.add_patchedentries(AssetManager::ConvertPatchEntryToString(list.dlc(1)));
        Files::Write(patch / "dlc.commit", ProtoExtension::ByteString(records));
        // The place is emptied first, as a file cannot be laid where a folder stands, nor a link
        // where a file does.
        fs::remove_all(patch / blocked);
        block(patch / blocked);

        Boot();
        EXPECT_EQ(log.TakeErrors(fmt::format("'{}' {}", (patch / blocked).string(), says)), 1);
        EXPECT_EQ(log.Take("A download of content was interrupted"), 1);
        EXPECT_EQ(content(), isMovedIn ? "122" : "11missing");
        EXPECT_EQ(Assets().ContainPatchInfoMeta(list.dlc(0)), keepsTheFirst);
        EXPECT_EQ(Assets().ContainPatchInfoMeta(list.dlc(1)), isMovedIn);
        EXPECT_THAT(Folder(patch), ElementsAre("AssetBundle", "dlc"));
        Check();
        // The file in place of "lake" cost the record of the first archive, so even a run that was
        // moved in may need another download. Where both records are kept this is skipped.
        if (!Updater().CheckDlc("maps")) {
            Updater().DownloadDlc("maps");
            EXPECT_EQ(AwaitEvent("DownloadResult").back(), "DownloadResult Updated");
        }

        Boot();
        EXPECT_EQ(content(), "122");
        Check();
        EXPECT_TRUE(Updater().CheckDlc("maps"));
    }
}

TEST_F(PatchRun, AFolderLostBeforeAnyPatchIsAppliedCostsTheUpdateNothing) {
    Offer("/1.zip", Zip({{"deep/one", "1"}}));
    Offer("/2.zip", Zip({{"deep/two", "2"}}));
    Boot();
    const fs::path deep = fs::path(AssetManager::PatchRoot()) / "deep";
    // The place is blocked before the first run. No patch is on record yet, so setting the file
    // aside loses none, and both archives go in during one run.
    Files::Write(deep, "");
    EXPECT_EQ(Update(), "DownloadResult Updated");
    EXPECT_EQ(log.TakeErrors(fmt::format("'{}' is damaged: it should be a folder", deep.string())), 1);

    Boot();
    EXPECT_THAT(Check(), ElementsAre("DownloadResult NoUpdates"));
    EXPECT_EQ(Patched("deep/one") + Patched("deep/two"), "12");
}

// A worker that meets lost content forgets its patches on the disk at once, and the main thread hears of it later. A
// client that stops before it hears finds them forgotten, and so does one whose save from memory comes first.
TEST_F(PatchRun, PatchesThatAWorkerForgotStayForgottenUntilTheMainThreadHearsOfIt) {
    Offer("/1.zip", Zip({{"deep/one", "1"}}));
    Boot();
    ASSERT_EQ(Update(), "DownloadResult Updated");
    const fs::path deep = fs::path(AssetManager::PatchRoot()) / "deep", archive = folder / "2.zip";
    Files::Write(archive, Zip({{"deep/two", "2"}}));
    for (const bool savesFirst : {false, true}) {
        SCOPED_TRACE(savesFirst ? "a save comes first" : "the client stops");
        ASSERT_TRUE(Assets().ContainPatchInfoMeta(list.history(0)));
        fs::remove_all(deep);
        Files::Write(deep, "");
        // The unpacking runs on a thread of its own and is joined before anything else, so the
        // main thread has not yet been told of the loss when the client saves or stops.
        std::thread([&] {
            VEXA::Patch::PatchArchive::Extract(archive, AssetManager::PatchRoot(),
                                               std::numeric_limits<std::uint64_t>::max());
        }).join();
        EXPECT_EQ(log.TakeErrors(fmt::format("'{}' is damaged: it should be a folder", deep.string())), 1);
        // The main thread's copy still lists the patch here, and a plain save of it would bring
        // back what the worker has just forgotten on disk.
        if (savesFirst) Assets().SavePatchInfoMeta();
        Stop();

        Boot();
        EXPECT_FALSE(Assets().ContainPatchInfoMeta(list.history(0)));
        // The patch is recorded again by hand, so the second round starts from the same state as
        // the first.
        Assets().UpdatePatchInfoMeta(list.history(0));
    }
}

// A later archive may make a folder of what an earlier one made a file, or the other way round. Within one run that
// is a change; what stood before the run is to be taken as damage, and all is applied again in one run.
TEST_F(PatchRun, AnArchiveMayChangeTheKindOfWhatAnEarlierOneMade) {
    Offer("/1.zip", Zip({{"lake", "1"}}));
    Boot();
    ASSERT_EQ(Update(), "DownloadResult Updated");
    Offer("/2.zip", Zip({{"lake/deep", "2"}}));
    // The file "lake" is from an earlier run, so it is taken as damage when the second archive
    // needs a folder. Its loss costs the record of the first archive too, and the run ends in an
    // error rather than as an update with a gap.
    EXPECT_EQ(Update(), "DownloadResult UnzipError");
    const fs::path lake = fs::path(AssetManager::PatchRoot()) / "lake";
    EXPECT_EQ(log.TakeErrors(fmt::format("'{}' is damaged: it should be a folder", lake.string())), 1);
    EXPECT_EQ(log.TakeErrors("Patched content was lost during the update"), 1);
    // The first archive meets what the second left of the failed run.
    EXPECT_EQ(Update(), "DownloadResult Updated");
    EXPECT_EQ(log.TakeErrors(fmt::format("'{}' is damaged: it should be a file", lake.string())), 1);
    // Both archives are now applied in one run: the first sets the left folder aside and makes the
    // file, and the second turns that file into a folder without a complaint.
    EXPECT_EQ(Patched("lake/deep"), "2");
    EXPECT_THAT(Check(), ElementsAre("DownloadResult NoUpdates"));

    Offer("/m1.zip", Zip({{"cave/deep", "1"}}), "maps");
    Offer("/m2.zip", Zip({{"cave", "2"}}), "maps");
    Assets().ConstConfig->set_dlcclient(true);
    Check();
    Updater().DownloadDlc("maps");
    EXPECT_EQ(AwaitEvent("DownloadResult").back(), "DownloadResult Updated");
    EXPECT_EQ(Patched("dlc/cave"), "2");
    // The folder "lake.damaged" is what was set aside. Nothing of that kind stands for "cave",
    // which changed its kind within a single run.
    EXPECT_THAT(Folder(AssetManager::PatchRoot()), ElementsAre("AssetBundle", "dlc", "lake", "lake.damaged"));
}

TEST_F(PatchRun, WhatStoodBeforeTheRunIsSetAsideAndWhatLiesOutsideLeftAloneWhenAnArchiveChangesItsKind) {
    Offer("/1.zip", Zip({{"pond/old", "1"}}));
    Boot();
    ASSERT_EQ(Update(), "DownloadResult Updated");
    // The second archive writes into "pond", but the folder and "old" in it stood there before the
    // run. The third archive wants a file at that name, so the folder is set aside with "old"
    // still in it, and not deleted as the run's own work.
    Offer("/2.zip", Zip({{"pond/new", "2"}}));
    Offer("/3.zip", Zip({{"pond", "3"}}));
    EXPECT_EQ(Update(), "DownloadResult Updated");
    const fs::path pond = fs::path(AssetManager::PatchRoot()) / "pond";
    EXPECT_EQ(log.TakeErrors(fmt::format("'{}' is damaged: it should be a file", pond.string())), 1);
    EXPECT_EQ(Patched("pond") + Files::Read(pond.string() + ".damaged/old"), "31");

    // Through a link, what a run made lies outside the data folder, and stays there.
    fs::create_directories(folder / "outside");
    fs::create_symlink(folder / "outside", fs::path(AssetManager::PatchRoot()) / "out");
    Offer("/4.zip", Zip({{"out/shore/sand", "4"}}));
    Offer("/5.zip", Zip({{"out/shore", "5"}}));
    // The folder "shore" was made by this same run, but it lies behind a link. It may be neither
    // removed nor renamed, so the run fails and the file in it stays.
    EXPECT_EQ(Update(), "DownloadResult UnzipError");
    EXPECT_EQ(log.TakeErrors("/out/shore': Is a directory"), 1);
    EXPECT_EQ(Files::Read(folder / "outside/shore/sand"), "4");
}

TEST_F(PatchRun, AnEntryOfTheWrongKindInTheDataFolderIsSetAsideAndTheClientStartsAndUpdates) {
    // What is in place of a folder of content, or of the record of a new installation, takes its patches with it.
    const struct {
        const char* path;
        bool isFolder;
        bool keepsBase;
        bool keepsDownloadable;
    } cases[] = {
        {"GameVersionInfo", true, false, false}, {"PatchInfoMeta", true, false, false},
        {"Patch.lock", true, true, true},        {"Patch/dlc.commit", true, true, true},
        {"Patch", false, false, false},          {"Patch/AssetBundle", false, false, true},
        {"Patch/dlc", false, true, false},       {"Cache/PatchCache", false, true, true},
        {"Patch.lock.draft", true, true, true},  {"Patch/dlc.commit.draft", true, true, true},
    };
    OfferNext();
    Offer("/m1.zip", Zip({{"hill", "1"}}), "maps");
    SetConstants(R"("dlcClient": true)");
    Boot();
    ASSERT_EQ(Update(), "DownloadResult Updated");
    Updater().DownloadDlc("maps");
    ASSERT_EQ(AwaitEvent("DownloadResult").back(), "DownloadResult Updated");
    for (const auto& [path, isFolder, keepsBase, keepsDownloadable] : cases) {
        SCOPED_TRACE(path);
        // The new release is added before the start, so the last one applied is at index version -
        // 2 in the history, and its record is what the case looks at.
        const int version = OfferNext().version();
        // Each case downloads content too, so that every entry is written again.
        Offer(fmt::format("/m{}.zip", version), Zip({{"hill", std::to_string(version)}}), "maps");
        const fs::path entry = fs::path(options.dataFolder) / path;
        // The entry is replaced by the other kind: a folder with a file in it where a file
        // belongs, or an empty file where a folder does.
        fs::remove_all(entry);
        if (isFolder) Files::Write(entry / "inside", "");
        else Files::Write(entry, "");

        Boot();
        EXPECT_EQ(Assets().ContainPatchInfoMeta(list.history(version - 2)), keepsBase);
        EXPECT_EQ(Assets().ContainPatchInfoMeta(list.dlc(0)), keepsDownloadable);
        EXPECT_EQ(Update(), "DownloadResult Updated");
        Updater().DownloadDlc("maps");
        EXPECT_EQ(AwaitEvent("DownloadResult").back(), "DownloadResult Updated");
        // Met where it is first written, which is at the start for some and during the update for others. A draft
        // is the client's own, and goes.
        if (entry.string().ends_with(".draft"))
            EXPECT_EQ(
                log.Take(LogChannel::Warning, fmt::format("'{}' should be a file, and is removed", entry.string())), 1);
        else
            EXPECT_EQ(log.TakeErrors(fmt::format("'{}' is damaged: it should be a {}", entry.string(),
                                                 isFolder ? "file" : "folder")),
                      1);

        Boot();
        EXPECT_EQ(Assets().FullVersion(), fmt::format("1.0.0.{}", version));
        EXPECT_EQ(Patched("latest") + Patched("dlc/hill"), fmt::format("{0}{0}", version));
        EXPECT_THAT(Check(), ElementsAre("DownloadResult NoUpdates"));
        EXPECT_TRUE(Updater().CheckDlc("maps"));
        EXPECT_FALSE(Assets().PatchLocked());
        // What was set aside is removed, so the next case starts with a folder that holds nothing
        // of this one.
        fs::remove_all(entry.string() + ".damaged");
    }

    // Records that cannot be saved without the patches of a lost folder are not kept at all.
    const fs::path bundles = fs::path(AssetManager::PatchRoot()) / "AssetBundle";
    fs::remove_all(bundles);
    Files::Write(bundles, "");
    // The packing is done before the limit holds, as it writes files too. The start then has room
    // for nothing new.
    Stop();
    Pack();
    {
        const FileSizeLimit full(0);
        Reboot();
    }
    EXPECT_EQ(log.TakeErrors(fmt::format("'{}' is damaged: it should be a folder", bundles.string())), 1);
    EXPECT_EQ(log.TakeErrors("cannot write"), 1);
    EXPECT_EQ(log.Take("The record of applied patches cannot be kept, and is removed"), 1);
    // A record that still named the lost patches would hide the damage for good. With the file
    // gone everything is pending again, which costs a full download and loses no content.
    EXPECT_FALSE(fs::exists(Assets().PatchInfoPath()));
    Check();
    EXPECT_EQ(Pending().size(), list.history_size());
    EXPECT_FALSE(Updater().CheckDlc("maps"));
}

// Whatever a full update leaves in the data folder, or the draft of any file there, may be found as the other kind of
// entry at a later start. The client names it once where it meets it, mends it, and ends with all its content whole.
TEST_F(PatchRun, AnythingThatAnUpdateLeftFoundAsTheOtherKindIsNamedOnceAndTheClientEndsWhole) {
    const fs::path reference = PrepareTheWalk();
    // Each entry with whether it is made a folder; a draft, and the file of a download, is made one.
    std::vector<std::pair<fs::path, bool>> damages;
    // Downloads are removed after use, so they are not in the reference and are added by name.
    for (const fs::path& download : Downloads()) damages.emplace_back(download, true);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(reference)) {
        const fs::path path = entry.path().lexically_relative(reference);
        // Every entry is turned into its opposite: a folder becomes a file and a file a folder.
        // For each file its draft is tried as well, which is the same name with ".draft" at the
        // end.
        damages.emplace_back(path, !entry.is_directory());
        if (entry.is_regular_file()) damages.emplace_back(path.string() + ".draft", true);
    }
    // This guards against a walk over nothing: a file deep in the content must be among the cases,
    // listed as one to be made a folder.
    ASSERT_THAT(damages, Contains(Pair(fs::path("Patch/dlc/Places/Hill.ab"), true)));
    for (const auto& [relative, isFolder] : damages) {
        SCOPED_TRACE(relative.string());
        const fs::path damaged = Walk(reference, relative, [isFolder](const fs::path& at) {
            if (isFolder) Files::Write(at / "inside", "");
            else Files::Write(at, "");
        });
        const bool isDraft = relative.extension() == ".draft" || Downloads().contains(relative);
        // What was laid is recognised by its inner file, or as a plain file where a folder
        // belongs. It may survive only at a draft that the second release does not write again.
        const bool isUntouched = fs::exists(damaged / "inside") || (!isFolder && Files::Exists(damaged));
        EXPECT_EQ(isUntouched, NeverDraftedAgain().contains(relative));
        const std::string line =
            isDraft ? fmt::format("'{}' should be a file, and is removed", damaged.string())
                    : fmt::format("'{}' is damaged: it should be a {}", damaged.string(), isFolder ? "file" : "folder");
        // A draft is the client's own and gives a warning, while anything else is damage and an
        // error. Either comes exactly once, and not at all when nothing touched the place.
        EXPECT_EQ(log.Take(isDraft ? LogChannel::Warning : LogChannel::Error, line), isUntouched ? 0 : 1);
        log.TakeErrors("Patched content was lost during the update");
        // The line about lost content may or may not come, depending on when the damage is met, so
        // it is taken first. No other error may be left.
        EXPECT_EQ(log.TakeErrors(""), 0);
        // The client must be stopped before the next walk deletes its data folder.
        Stop();
    }
}

// A draft is the client's own scratch, and so is the file that a download writes into: whatever stands at its name goes
// itself, and nothing is written through it.
TEST_F(PatchRun, WhatStandsAtTheNameOfADraftOrADownloadGoesItselfAndNothingOutsideChanges) {
    const fs::path reference = PrepareTheWalk();
    const fs::path outside = folder / "outside";
    const struct {
        const char* name;
        std::function<void(const fs::path& at)> lay;
    } kinds[] = {
        {"a link to a file outside", [&](const fs::path& at) { fs::create_symlink(outside / "file", at); }},
        {"a link to nothing in a folder outside",
         [&](const fs::path& at) { fs::create_symlink(outside / "none", at); }},
        {"a named pipe", [](const fs::path& at) { ASSERT_EQ(mkfifo(at.c_str(), 0666), 0); }},
    };
    // Of each file that an update leaves, and of those that it makes and removes again; and the archives it downloads.
    std::vector<fs::path> names = {"Patch.lock.draft", "Patch/dlc.commit.draft"};
    names.insert(names.end(), Downloads().begin(), Downloads().end());
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(reference))
        if (entry.is_regular_file()) names.push_back(entry.path().lexically_relative(reference).string() + ".draft");
    ASSERT_THAT(names, Contains(fs::path("GameVersionInfo.draft")));
    for (const fs::path& relative : names) {
        for (const auto& [name, lay] : kinds) {
            SCOPED_TRACE(fmt::format("{} at {}", name, relative.string()));
            // The folder outside is laid anew for each case, so a change made by one cannot hide
            // in the next.
            fs::remove_all(outside);
            Files::Write(outside / "file", "outside");
            const fs::path laid = Walk(reference, relative, lay);
            EXPECT_EQ(Files::Read(outside / "file"), "outside");
            // One entry alone may be there: writing through the link to "none" would have created
            // a second file.
            EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator()), 1);
            // The state of the link itself is asked for. A plain test for existence follows it,
            // and a link to nothing would look as if it had been removed.
            const bool isUntouched = fs::exists(fs::symlink_status(laid));
            EXPECT_EQ(isUntouched, NeverDraftedAgain().contains(relative));
            EXPECT_EQ(
                log.Take(LogChannel::Warning, fmt::format("'{}' should be a file, and is removed", laid.string())),
                isUntouched ? 0 : 1);
            EXPECT_EQ(log.TakeErrors(""), 0);
            Stop();
        }
    }
}

TEST_F(PatchRun, ADamagedPatchedBundleGivesWayToThePackagedOneAndTheNextCheckRepairsIt) {
    // The bundle is encoded under the same name, "Story.ab", as the packaged one, so it takes the
    // place of that one and differs in its text alone.
    const auto story = [](ByteView text) {
        return Pack::EncodeAssetBundle({"Story", {{"Story", "Engine.TextAsset", {}, Bytes(text)}}}, "Story.ab");
    };
    const std::pair<const char*, const char*> cases[] = {
        {"a file of other bytes", "File hash mismatch Story.ab"},
        {"a folder", "Story.ab' is damaged: it should be a file"},
    };
    Author("Assets/Story.txt", "packaged");
    OfferNext();
    Offer("/story.zip", Zip({{"AssetBundle/Story.ab", story("patched")}}));
    Boot();
    ASSERT_EQ(Update(), "DownloadResult Updated");
    const fs::path patched = fs::path(AssetManager::PatchRoot()) / "AssetBundle/Story.ab";
    for (const auto& [damage, error] : cases) {
        SCOPED_TRACE(damage);
        // Each round ends with the archives applied again, so a proper file stands here at the
        // start of the next one.
        fs::remove(patched);
        if (std::string_view(damage) == "a folder") fs::create_directories(patched / "inside");
        else Files::Write(patched, Bytes(64, '\x5a'));

        Boot();
        EXPECT_EQ(Assets().GetText("Story"), "packaged");
        EXPECT_EQ(log.TakeErrors(error), 1);
        // The damage concerns one archive, but both are forgotten, since the client keeps no note
        // of which archive brought which file. Both are therefore pending in the check below.
        EXPECT_EQ(log.Take("2 of the applied archives are to be applied again"), 1);
        Check();
        EXPECT_THAT(Pending(), ElementsAre(1, 2));
        EXPECT_EQ(Download().back(), "DownloadResult Updated");

        Boot();
        EXPECT_EQ(Assets().GetText("Story"), "patched");
        EXPECT_THAT(Check(), ElementsAre("DownloadResult NoUpdates"));
    }

    // Patches that cannot be forgotten leave their damage in place, to be found again at the next start.
    Files::Write(patched, Bytes(64, '\x5a'));
    Stop();
    Pack();
    {
        const FileSizeLimit full(0);
        // The text is also loaded under the limit, as the hash is compared when the bundle is
        // read, and forgetting the patches then needs a write that fails.
        Reboot();
        EXPECT_EQ(Assets().GetText("Story"), "packaged");
    }
    EXPECT_EQ(log.TakeErrors("File hash mismatch Story.ab"), 1);
    EXPECT_EQ(log.TakeErrors("cannot write"), 1);
    // The damaged file must stay as long as its patch is still on record. Were it removed first,
    // the next start would find nothing wrong and the patch would never come back.
    EXPECT_TRUE(Files::Exists(patched));
    EXPECT_TRUE(Assets().ContainPatchInfoMeta(list.history(1)));
    Boot();
    EXPECT_EQ(Assets().GetText("Story"), "packaged");
    EXPECT_EQ(log.TakeErrors("File hash mismatch Story.ab"), 1);
    // With room on the disk the same damage is found once more, the records are changed, and the
    // file may now go.
    EXPECT_FALSE(Files::Exists(patched));
    Check();
    EXPECT_THAT(Pending(), ElementsAre(1, 2));
}

TEST_F(PatchRun, ScriptsCanTakeItsStepsOneByOne) {
    OfferNext();
    Boot();
    Check();
    // The digits are the usual test input of CRC-32, whose result for them is 0xCBF43926.
    Files::Write(folder / "data/digits", "123456789");
    // Subtracting 1 << 32 gives the negative number with the same lower 32 bits, the form in which
    // a list carries such a checksum, and it must match too. The check against 1 fails and deletes
    // the file, so its checksum is 0 afterwards. The tasks are counted from one, and steps called
    // without their arguments must raise an error that the script can catch.
    PlayLua(R"(
        local Await, updater = require("Framework/Async").Await, Host.VEXA.Patch.PatchManager.Instance
        local digits = Host.Engine.Folders.data .. "/digits"
        assert(updater:CalculateChecksum(digits) == 0xCBF43926)
        assert(Await(updater:VerifyChecksum(digits, 0xCBF43926 - (1 << 32))))
        assert(not Await(updater:VerifyChecksum(digits, 1)) and updater:CalculateChecksum(digits) == 0)

        local context = updater:DownloadPatches(updater.basePatchEntry)
        local entry = Await(context.tasks[1])
        assert(entry.localInfo.available and updater.TotalDownloadedBytes == entry.length)
        assert(Host.VEXA.Patch.PatchVersionInfoExtension.GetLocalPath(entry):find("/PatchCache/1.zip$"))
        assert(Await(updater:UnzipPatches(context, Host.VEXA.Asset.AssetManager.Instance.PatchRoot)))
        assert(not pcall(Await, updater:UnzipPatches(nil, "")) and not pcall(Await, updater:DownloadSinglePatch())))");
    EXPECT_EQ(Patched("latest"), "1");
}

} // namespace
} // namespace Test
