/*
 * Checks how the client gets its dynamic configuration and what waits for it. A test server
 * answers "/config", the manager fetches, retries, falls back on its cache and publishes one
 * entry, and the tests read that entry's id through Lua. The scene tests then show that the update
 * check starts only after the configuration is known. Expected errors are taken out of the log
 * step by step, so the order of the TakeErrors calls matters.
 */
#include "content/update/ConfigDataManager.h"
#include "content/update/UpdateTest.h"
#include "core/scene/SceneManager.h"
#include "engine/base/io/Files.h"
#include "engine/device/android/DesktopAndroid.h"
#include "engine/scene/Scene.h"
#include "proto/schemas/config.pb.h"
#include "support/common/Limits.h"
#include "ui/windows/UIManager.h"

#include <sys/stat.h>

namespace Test {
namespace {

using namespace Engine;
using namespace testing;

constexpr auto TwoLocales = R"({"entries": [{"id": 1, "locale": "en"}, {"id": 2, "locale": "ja"}]})";
constexpr auto RetryLine = "Dynamic config fetch failed, retry in 5 seconds";

class DynamicConfig : public UpdateTest {
protected:
    // The fields are pasted into the component as they are, after a comma, so they must hold at
    // least one complete JSON field. The fetcher's own retries are set to 0, which leaves the
    // manager's m_dynamicConfigRetryCount as the one count that decides how many requests are
    // sent.
    void BootWith(std::string_view fields) {
        AddTemplate("Managers/ConfigDataManager", fmt::format(R"({{"components": [
            {{"$type": "ConfigDataManager", "m_fetcher": "#", {}}},
            {{"$type": "VEXA.Network.RemoteFetcher", "m_maxRetryCount": 0}},
            {{"$type": "VEXA.Lua.LuaInjector", "m_luaScriptPath": "Manager/QuietConfig"}}]}})",
                                                              fields));
        Boot();
    }

    /// Loads, and gives the id of the entry that is published, or 0 when the player is told of a failure.
    int Load() {
        // The wait ends either with the question to the player or with a published entry. In the
        // first case nothing is published and the result is 0, so an entry with the id 0 could not
        // be told from a failure.
        RunLua("Host.ConfigDataManager.Instance:ReloadDynamicConfig(0)");
        RunUntil([] { return RunLua("return confirm").IsTruthy() || PublishedId() != 0; }, FrameLength * 10);
        return PublishedId();
    }

    static int PublishedId() {
        return RunLua("local entry = Host.GameGlobal.Instance:GetData('DynamicConfig'); return entry and entry.id")
            .Or(0);
    }

    const std::string cache = folder / "data/DynamicConfig";
};

TEST_F(DynamicConfig, PublishesTheEntryOfThePreferredLocaleOrTheFirstAndLoadsOnlyOnce) {
    server.Answer("/config", 200, TwoLocales);
    Boot();
    EXPECT_THAT(server.Targets(), IsEmpty()) << "the debug mode fetches nothing by itself";
    RunLua("config = Host.ConfigDataManager.Instance; config.Preferences.currentLocale = 'ja'");
    RunLua("config:ReloadDynamicConfig(0)");
    EXPECT_EQ(Load(), 2);

    // No entry is for "fr", so the first one, with id 1, stands in for it, as it does when no
    // locale is preferred.
    for (const auto& [locale, id] : {std::pair{"'fr'", 1}, {"'ja'", 2}, {"nil", 1}}) {
        RunLua(fmt::format("config.Preferences.currentLocale = {}; config:UpdateCurrentDynamicConfigEntry()", locale));
        EXPECT_EQ(PublishedId(), id) << locale;
    }
    RunLua("config:ReloadDynamicConfig(0)");
    Seconds(1);
    // The reload was asked for several times, and the server must have seen a single request.
    EXPECT_THAT(server.Targets(), ElementsAre("/config"));
    EXPECT_THAT(Files::Read(cache), StartsWith("VEXA"));

    // With a salt of 0 the file is the bare serialized message. Otherwise it begins with "VEXA",
    // as checked above.
    RunLua("config.GetSalt = function() return 0 end; config:SaveDynamicConfigToCache()");
    EXPECT_EQ(Files::Read(cache), ConfigDataManager::Instance()->DynamicConfig->SerializeAsString());
}

TEST_F(DynamicConfig, TheCacheStandsInOnlyForTheLastFetchThatBringsNoReply) {
    server.Answer("/config", 200, TwoLocales);
    Boot();
    ASSERT_EQ(Load(), 1);
    const Bytes good = Files::Read(cache);

    // A failed request may use the cache if it is whole: one byte less, or an empty file, gives 0.
    // A reply that arrives but is of no use, such as a page or an empty list, also gives 0
    // although the cache is good.
    const struct {
        int status;
        const char* reply;
        Bytes cache;
        int id;
    } cases[] = {
        {500, "", good, 1},       {500, "", good.substr(0, good.size() - 1), 0}, {500, "", "", 0},
        {200, "<html>", good, 0}, {200, R"({"entries": []})", good, 0},
    };
    for (const auto& [status, reply, cached, id] : cases) {
        SCOPED_TRACE(fmt::format("{} {} with a cache of {} bytes", status, reply, cached.size()));
        server.Answer("/config", status, reply);
        Files::Write(cache, cached);
        BootWith(R"("m_dynamicConfigRetryCount": 2)");
        const std::size_t before = server.Targets().size();
        EXPECT_EQ(Load(), id);
        // A retry count of 2 means one first request and two more. The two retry lines are taken
        // before the other errors are counted, which leaves 3.
        EXPECT_EQ(server.Targets().size() - before, 3u);
        EXPECT_EQ(log.TakeErrors(RetryLine), 2);
        EXPECT_EQ(log.TakeErrors(""), 3);
        EXPECT_THAT(TakeEvents(), SizeIs(id == 0 ? 1 : 0));
        // Neither a failure nor a load from the cache may rewrite the cache.
        EXPECT_EQ(Files::Read(cache), cached);
    }

    const auto failed = ConfigDataManager::Instance();
    // The answer to the question restarts the client: the old manager goes and a new one takes its
    // place.
    RunLua("confirm('OK')");
    RunUntil([&] { return !failed && ConfigDataManager::Instance(); });
}

TEST_F(DynamicConfig, AFullDiskDoesNotKeepItBack) {
    server.Answer("/config", 200, TwoLocales);
    Boot();
    // With no room for a single byte the cache cannot be written, and the fetched entry must be
    // published all the same, with one error.
    const FileSizeLimit full(0);
    EXPECT_EQ(Load(), 1);
    EXPECT_EQ(log.TakeErrors("File too large"), 1);
}

TEST_F(DynamicConfig, WhateverStandsAtTheDraftOfItsCacheGivesWayToTheCache) {
    server.Answer("/config", 200, TwoLocales);
    const std::string outside = folder / "outside";
    const std::pair<const char*, std::function<void(const std::string&)>> cases[] = {
        {"a folder", [](const std::string& draft) { Files::Write(draft + "/inside", ""); }},
        {"a named pipe", [](const std::string& draft) { ASSERT_EQ(mkfifo(draft.c_str(), 0666), 0); }},
        {"a link to a file outside",
         [&](const std::string& draft) { std::filesystem::create_symlink(outside, draft); }},
    };
    for (const auto& [name, lay] : cases) {
        SCOPED_TRACE(name);
        Files::Write(outside, "outside");
        // The old cache is removed so that its existence below proves a new write, and the data
        // folder is made first because a pipe or a link cannot be laid in a folder that does not
        // exist.
        std::filesystem::remove_all(cache);
        std::filesystem::create_directories(folder / "data");
        lay(cache + ".draft");
        Boot();
        EXPECT_EQ(Load(), 1);
        EXPECT_EQ(log.Take(LogChannel::Warning, fmt::format("'{}.draft' should be a file", cache)), 1);
        EXPECT_TRUE(Files::Exists(cache));
        // Writing the draft through the link would have changed this file.
        EXPECT_EQ(Files::Read(outside), "outside");
    }
}

TEST_F(DynamicConfig, PlainHttpBeyondLoopbackNeedsTheTemplatesLeave) {
    // Not a loopback address, though it leads to this machine.
    Author("Assets/Data/ConfigProto/GameConstConfig.message.json",
           fmt::format(R"({{"localedConfigUrl": ["{}"]}})", server.Url("/config", "0.0.0.0")));
    setenv("no_proxy", "*", true);
    server.Answer("/config", 200, TwoLocales);

    BootWith(R"("m_allowPlainHttp": false)");
    EXPECT_EQ(Load(), 0);
    EXPECT_EQ(log.TakeErrors("0.0.0.0"), 2);
    // The refusal has to come before the request, so the server must have seen nothing.
    EXPECT_THAT(server.Targets(), IsEmpty());

    BootWith(R"("m_allowPlainHttp": true)");
    EXPECT_EQ(Load(), 1);
}

TEST_F(DynamicConfig, TheDeviceVibratesOnlyWhenThePreferencesSaySo) {
    Boot();
    std::vector<int> pulses;
    DesktopAndroid::Get().Define("com.quorvix.vexa.NativeInterface", "External_ForceTouchVibrate",
                                 [&](int style) { pulses.push_back(style); });
    // Three settings are tried and one pulse is expected: an unset preference counts as no.
    for (const char* wanted : {"false", "true", "nil"})
        RunLua(fmt::format("Host.ConfigDataManager.Instance.Preferences.vibration = {}; Host.GameUtility.Vibrate()",
                           wanted));
    EXPECT_THAT(pulses, ElementsAre(3));
}

class PatchScene : public UpdateTest {
protected:
    PatchScene() {
        AddScene("Update", R"({"$type": "ScenePatch"})");
        AddScene("Elsewhere");
    }
};

TEST_F(PatchScene, OpensItsWindowAndStartsTheCheckOnceTheConfigurationIsKnown) {
    // These constants come back in the query below as gid=42, channel=web and tiny=1, and the
    // patch version 7 as the last part of 1.0.0.7.
    SetConstants(R"("gameId": 42, "channelId": "web", "tinyClient": true)");
    Boot();
    RunLua("Host.VEXA.Asset.AssetManager.Instance.VersionInfo.patchVersion = 7");
    const Task<> change = VEXA::Scene::SceneManager::LoadSceneViaTransition("Update", false);
    RunUntil([] { return VEXA::UI::UIManager::Instance()->FindWindow("Patch"); });
    Seconds(1);
    // The scene is loaded and its window open, but the change is held back as long as the
    // configuration is unknown.
    EXPECT_FALSE(change.IsDone());

    ConfigDataManager::Instance()->ReloadDynamicConfig(0);
    EXPECT_THAT(AwaitEvent("DownloadResult"), ElementsAre("DownloadResult NoUpdates"));
    const std::string query = "?platform=android&version=1.0.0.7&tiny=1&channel=web&gid=42&api_version=2";
    EXPECT_THAT(server.Targets(), ElementsAre("/config", "/app_version/" + query, "/clientupdate/" + query));
}

TEST_F(PatchScene, StartsNoCheckOnceItIsGoneOrWithoutAnUpdateUrl) {
    Boot();
    const Task<> superseded = VEXA::Scene::SceneManager::LoadSceneViaTransition("Update", false);
    RunUntil([] { return Scene::ActiveName() == "Update"; });
    Frames(5);
    // The scene is left while it still waits for the configuration, so its load must end, and end
    // as a failure.
    ChangeScene("Elsewhere");
    RunUntil([&] { return superseded.IsDone(); });
    EXPECT_TRUE(superseded.Failure());

    // This hands the configuration over without a fetch. Its entries carry no update URL, so the
    // scene reports one error and starts no check.
    ConfigDataManager::Instance()->ProcessDynamicConfig(TwoLocales);
    ChangeScene("Update");
    EXPECT_EQ(log.TakeErrors("has no update check URL"), 1);
    Seconds(1);
    EXPECT_THAT(TakeEvents(), IsEmpty());
}

} // namespace
} // namespace Test
