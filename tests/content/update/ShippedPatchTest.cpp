// The whole road with the real programs: the packer, the sample server and the client.

#include "engine/base/io/Files.h"
#include "server/SampleServer.h"
#include "support/common/ClientRig.h"
#include "support/common/Process.h"

#include <gmock/gmock.h>

#include <unistd.h>

#include <csignal>
#include <random>
#include <thread>

namespace Test {
namespace {

namespace fs = std::filesystem;
using namespace Engine;
using namespace testing;

constexpr int Killed = 128 + SIGKILL;

/// Runs at each start and after each reset, and ends when the check finds nothing to do.
constexpr std::string_view Player = R"(
    local release = require "First"
    assert(require "Second" == release and require "Third" == (release == 0 and 0 or 1), "a mix of releases")
    print("running release " .. release)

    local Result, result = Host.VEXA.Patch.PatchManager.DownloadResult
    require("Framework/Store").shared.On("Patch/DownloadResult", function(given) result = given end)
    while not result or result == Result.Updated do coroutine.yield() end
    assert(result == Result.NoUpdates, "the update failed")
    print(("settled on release %d as %s"):format(release, Host.VEXA.Asset.AssetManager.Instance.FullVersion)))";

/// Tells which version of the downloadable content each module comes from: version 1 brings A, B and C, and version 2
/// changes A and B and adds D. Then it downloads the content, unless all of it is applied.
constexpr std::string_view ContentPlayer = R"(
    local assets = Host.VEXA.Asset.AssetManager.Instance
    assets.EnableOnAssetLoadFailedWarning = false
    local seen = {}
    for _, module in ipairs {"A", "B", "C", "D"} do
        local source = assets:GetText("Lua/Dlc" .. module)
        seen[#seen + 1] = source and source:match("%d+") or "absent"
    end
    seen = table.concat(seen, " ")
    assert(seen == "absent absent absent absent" or seen == "1 1 1 absent" or seen == "2 2 1 2", "a mix: " .. seen)
    print("content " .. seen)

    local Result, result = Host.VEXA.Patch.PatchManager.DownloadResult
    require("Framework/Store").shared.On("Patch/DownloadResult", function(given) result = given end)
    while result ~= Result.NoUpdates do assert(not result, "the check failed") coroutine.yield() end
    local updater = Host.VEXA.Patch.PatchManager.Instance
    if updater:CheckDlc("maps") then return print("settled on content " .. seen) end
    result = nil
    updater:DownloadDlc("maps")
    while not result or result == Result.Updated do coroutine.yield() end
    error("the download failed"))";

class ShippedPatch : public testing::Test, protected ClientRig {
protected:
    struct Outcome {
        int exitCode;
        std::string output;

        friend void PrintTo(const Outcome& outcome, std::ostream* out) {
            *out << "exit code " << outcome.exitCode << " after\n" << outcome.output;
        }
    };

    ShippedPatch() {
        baseTrees.pop_back(); // the one that keeps the client quiet
        Author("Assets/Data/ConfigProto/GameConstConfig.message.json",
               fmt::format(R"({{"localedConfigUrl": ["{}"]}})", server->Url("/config")));
        Files::Write(folder / "player.lua", Player);
        Files::Write(folder / "content-player.lua", ContentPlayer);
        for (int release = 0; release <= 2; ++release) {
            for (const char* module : {"First", "Second"}) AddScript(module, fmt::format("return {}", release));
            AddScript("Third", release == 0 ? "return 0" : "return 1");
            PackAs(std::to_string(release));
        }
    }

    void PackAs(std::string_view name) {
        options.contentFolder = folder / name;
        Pack();
    }

    static Outcome Finish(const std::vector<std::string>& command) {
        Process process(command);
        return {process.Wait(), process.Output()};
    }

    Outcome Ship(std::string_view from, std::string_view to, int version, std::vector<std::string> more = {}) const {
        const std::string name = fmt::format("{}.zip", to);
        more.insert(more.begin(), {BuildPath("bin/vexa-pack"), "patch", folder / from, folder / to, "--version",
                                   std::to_string(version), "--output", folder / ("site/" + name), "--url",
                                   server->Url("/files/" + name), "--list", folder / "site/clientupdate.json"});
        return Finish(more);
    }

    /// With `killAt`, the client is killed just before that change of its files, if it gets so far. The words of
    /// `launcher` come first, to change what the client may do.
    Outcome Play(std::string_view data, std::string_view content = "0", int killAt = 0,
                 std::string_view player = "player.lua", std::vector<std::string> launcher = {}) const {
        // Most of a run is the program's start, and the software driver's threads would be a fifth of that.
        const std::vector<std::string> command = {"env",
                                                  "LP_NUM_THREADS=0",
                                                  "LD_PRELOAD=" + BuildPath("tests/libtripwire.so").string(),
                                                  "ASAN_OPTIONS=verify_asan_link_order=0",
                                                  "TRIPWIRE_FOLDER=" + folder / data,
                                                  fmt::format("TRIPWIRE_COUNT={}", killAt),
                                                  BuildPath("bin/vexa"),
                                                  "--headless",
                                                  "--size",
                                                  "16x16",
                                                  "--fixed-step",
                                                  "250",
                                                  "--content",
                                                  folder / content,
                                                  "--data",
                                                  folder / data,
                                                  "--script",
                                                  folder / player};
        launcher.insert(launcher.end(), command.begin(), command.end());
        return Finish(launcher);
    }

    static auto Says(const std::string& text) { return FieldsAre(0, HasSubstr(text)); }

    std::optional<Sample::SampleServer> server{Sample::SampleServer::Options{.filesFolder = folder / "site"}};
};

TEST_F(ShippedPatch, ChangesTheScriptsLastsOfflineAndGoesWithItsApplication) {
    EXPECT_THAT(Play("data"), Says("settled on release 0 as 1.0.0.0"));
    ASSERT_THAT(Ship("0", "1", 1), Says(R"("version":1)"));
    EXPECT_THAT(Play("data"), Says("settled on release 1 as 1.0.0.1"));
    ASSERT_THAT(Ship("1", "2", 2), Says(R"("version":2)"));
    EXPECT_THAT(Files::Read(folder / "site/2.zip"),
                AllOf(HasSubstr("AssetBundle/Lua/First.ab"), Not(HasSubstr("Third"))));
    EXPECT_THAT(Play("data"), Says("settled on release 2 as 1.0.0.2"));

    Author("Resources/ProjectSettings.json",
           R"({"$type": "Engine.ProjectSettings", "version": "1.1.0", "firstScene": "Boot"})");
    for (const char* module : {"First", "Second"}) AddScript(module, "return 9");
    PackAs("next");
    server.reset();
    EXPECT_THAT(Play("data"), Says("settled on release 2 as 1.0.0.2"));
    EXPECT_THAT(Play("data", "next"), Says("settled on release 9 as 1.1.0.0"));
}

// A new application throws the old patch away. What of it cannot be removed is named once at each start, and keeps
// nothing from the new content: a folder that the player may not write in, as the client runs as a plain user, or a
// nest of folders deeper than the files that the client may have open.
TEST_F(ShippedPatch, WhatANewApplicationCannotRemoveOfTheOldPatchIsNamedAtEachStartAndStopsNothing) {
    // Root may write anywhere. It then lays that power down for the client, which keeps to the permissions as a
    // plain user does, and reaches the build wherever it lies.
    const std::vector<std::string> plainUser =
        geteuid() == 0 ? std::vector<std::string>{"setpriv", "--bounding-set=-dac_override,-dac_read_search",
                                                  "--inh-caps=-dac_override,-dac_read_search"}
                       : std::vector<std::string>{};
    ASSERT_THAT(Play("installed"), Says("settled on release 0"));
    ASSERT_THAT(Ship("0", "1", 1), Says(""));
    ASSERT_THAT(Play("installed"), Says("settled on release 1 as 1.0.0.1"));
    Author("Resources/ProjectSettings.json",
           R"({"$type": "Engine.ProjectSettings", "version": "1.1.0", "firstScene": "Boot"})");
    for (const char* module : {"First", "Second"}) AddScript(module, "return 9");
    PackAs("next");
    server.reset();

    const fs::path data = folder / "data", bin = data / Files::Bin;
    const auto lay = [&](const std::function<void(const fs::path& patch)>& damage) {
        fs::remove_all(data);
        fs::copy(folder / "installed", data, fs::copy_options::recursive);
        damage(data / "Patch");
    };
    const auto removals = [](const Outcome& outcome) {
        int count = 0;
        for (std::size_t at = 0; (at = outcome.output.find("cannot be removed", at)) != std::string::npos; ++at)
            ++count;
        return count;
    };

    lay([](const fs::path& patch) {
        Files::Write(patch / "the player's/notes", "");
        fs::permissions(patch / "the player's", fs::perms::owner_read | fs::perms::owner_exec);
    });
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(fmt::format("start {}", start));
        const Outcome outcome = Play("data", "next", 0, "player.lua", plainUser);
        EXPECT_THAT(outcome, Says("settled on release 9 as 1.1.0.0"));
        EXPECT_EQ(removals(outcome), 1) << outcome.output;
        EXPECT_THAT(outcome.output, HasSubstr("and is tried again at the next start: Permission denied"));
        EXPECT_FALSE(fs::exists(data / "Patch/the player's"));
    }
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(bin))
        if (entry.is_directory()) fs::permissions(entry.path(), fs::perms::owner_all);
    Outcome outcome = Play("data", "next", 0, "player.lua", plainUser);
    EXPECT_THAT(outcome, Says("settled on release 9 as 1.1.0.0"));
    EXPECT_EQ(removals(outcome), 0) << outcome.output;
    EXPECT_FALSE(fs::exists(bin));

    lay([](const fs::path& patch) { MakeNest(patch / "nest", 1100); });
    outcome = Play("data", "next", 0, "player.lua", {"prlimit", "--nofile=1024"});
    EXPECT_THAT(outcome, Says("settled on release 9 as 1.1.0.0"));
    EXPECT_EQ(removals(outcome), 0) << outcome.output;
    EXPECT_FALSE(fs::exists(bin));
}

TEST_F(ShippedPatch, ThePackerRefusesWhatWouldBreakTheHistoryAndWarnsOfWhatItCannotCarry) {
    ASSERT_THAT(Ship("0", "1", 1), Says(""));
    const Bytes list = Files::Read(folder / "site/clientupdate.json");
    EXPECT_THAT(Ship("1", "2", 1), FieldsAre(1, HasSubstr("must be higher than 1")));
    EXPECT_THAT(Ship("2", "2", 2), FieldsAre(1, HasSubstr("no bundle has changed")));
    EXPECT_THAT(Ship("nowhere", "2", 2), FieldsAre(1, HasSubstr("is no packed content")));
    EXPECT_EQ(Files::Read(folder / "site/clientupdate.json"), list);

    AddScene("Extra");
    AddScript("Maps", "return 1");
    PackAs("maps");
    EXPECT_THAT(Ship("2", "maps", 1, {"--dlc", "maps"}), Says("only a new application can ship"));
    EXPECT_THAT(Files::Read(folder / "site/maps.zip"), AllOf(HasSubstr("Lua/Maps.ab"), Not(HasSubstr("AssetBundle"))));
}

TEST_F(ShippedPatch, AClientKilledBeforeAnyChangeOfItsFilesStartsAgainUnmixedAndEndsUpToDate) {
    ASSERT_THAT(Play("installed"), Says("settled on release 0"));
    ASSERT_THAT(Ship("0", "1", 1), Says(""));
    ASSERT_THAT(Ship("1", "2", 2), Says(""));

    // Each player takes the next moment, until one lies beyond the end of the update.
    std::atomic<int> moments = 0;
    const auto suffer = [&] {
        while (!HasFailure()) {
            const int moment = ++moments;
            SCOPED_TRACE(fmt::format("killed before change {}", moment));
            const std::string data = fmt::format("data{}", moment);
            fs::copy(folder / "installed", folder / data, fs::copy_options::recursive);
            Outcome outcome = Play(data, "0", moment);
            const bool wasKilled = outcome.exitCode == Killed;

            // The second blow comes early, and so falls into what the client does about the first.
            if (wasKilled) outcome = Play(data, "0", 2 + moment % 5);
            if (outcome.exitCode == Killed) outcome = Play(data);
            EXPECT_THAT(outcome, Says("settled on release 2 as 1.0.0.2"));
            if (!wasKilled) return;
        }
    };
    std::vector<std::jthread> players;
    for (int i = 0; i < 4; ++i) players.emplace_back(suffer);
    players.clear();
    EXPECT_GT(moments, 15) << "the kills have not been taking effect";
}

TEST_F(ShippedPatch, AClientKilledWhileItDownloadsContentFindsItWholeAtEachStartAndCompletesIt) {
    Author("Assets/Data/ConfigProto/GameConstConfig.message.json",
           fmt::format(R"({{"localedConfigUrl": ["{}"], "dlcClient": true}})", server->Url("/config")));
    PackAs("shipped");
    for (const char* module : {"DlcA", "DlcB", "DlcC"}) AddScript(module, "return 1");
    PackAs("dlc1");
    for (const char* module : {"DlcA", "DlcB", "DlcD"}) AddScript(module, "return 2");
    PackAs("dlc2");
    const auto play = [&](std::string_view data, int killAt = 0) {
        return Play(data, "shipped", killAt, "content-player.lua");
    };
    ASSERT_THAT(Ship("shipped", "dlc1", 1, {"--dlc", "maps"}), Says(""));
    ASSERT_THAT(play("installed"), Says("settled on content 1 1 1 absent"));
    ASSERT_THAT(Ship("dlc1", "dlc2", 2, {"--dlc", "maps"}), Says(""));

    std::atomic<int> moments = 0;
    const auto suffer = [&] {
        while (!HasFailure() && moments < 80) {
            const int moment = ++moments;
            SCOPED_TRACE(fmt::format("killed before change {}", moment));
            const std::string data = fmt::format("data{}", moment);
            fs::copy(folder / "installed", folder / data, fs::copy_options::recursive);
            Outcome outcome = play(data, moment);
            const bool wasKilled = outcome.exitCode == Killed;

            // Each start checks what it finds, also one that is itself cut short while it finishes the last run.
            if (wasKilled) outcome = play(data, static_cast<int>(1 + std::minstd_rand(moment)() % 8));
            if (outcome.exitCode == Killed) outcome = play(data);
            EXPECT_THAT(outcome, Says("settled on content 2 2 1 2"));
            if (!wasKilled) return;
        }
    };
    std::vector<std::jthread> players;
    for (int i = 0; i < 4; ++i) players.emplace_back(suffer);
    players.clear();
    EXPECT_GT(moments, 15) << "the kills have not been taking effect";
}

} // namespace
} // namespace Test
