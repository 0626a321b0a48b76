/*
 * Runs the sample's login script against the sample's server to check login, push delivery,
 * refusal of forged tokens and a reset with work in flight. LogIn plays the script and waits for
 * the push connection; the Lua globals it sets, such as `owner` and `store`, are used by the
 * snippets that follow, so it has to come first in each fixture test. The last test does the same
 * from outside, with the server program launching a packed client.
 */
#include "engine/base/io/Files.h"
#include "net/http/RemoteFetcher.h"
#include "net/push/PushClient.h"
#include "net/push/PushManager.h"
#include "net/rest/RestManager.h"
#include "proto/schemas/push.pb.h"
#include "server/SampleServer.h"
#include "support/ClientTest.h"
#include "support/common/Process.h"
#include "support/common/RawPeer.h"

namespace {

using namespace Engine;
using namespace testing;
using namespace VEXA::Network;

/// The sample's network script against the sample's server.
class SampleLogin : public ::Test::ClientTest {
protected:
    // The script is added before Boot so that the client finds it under the name that the snippets
    // pass to require.
    void SetUp() override {
        AddScript("Network/Account", Files::Read(::Test::SourcePath("sample/game/Assets/Lua/Network/Account.lua")));
        Boot();
    }

    /// Returns the player's open id once the push server has let the player in.
    std::string LogIn() {
        PushManager::Instance()->GetComponent<PushClient>()->m_streamTimeout = 0;
        PlayLua(fmt::format(R"(
            Async, store = require "Framework/Async", require("Framework/Store").shared
            owner = Host.Engine.SceneObject():AddComponent(Host.VEXA.Utility.DelegatedBehaviour)
            player = assert(require("Network/Account").LogIn("{}")))",
                            server.Url("/dir")));
        // The script's LogIn returns before the push connection is up. The logged ScConnect shows
        // that the push server has answered.
        RunUntil([&] { return log.Take("ScConnect: ") > 0; });
        return RunLua("return player.player_id").To<std::string>();
    }

    // The base class is constructed before this member, so its `folder` can already be used here.
    Sample::SampleServer server{{.filesFolder = folder / "public"}};
};

TEST_F(SampleLogin, LogsInAndReceivesWhatWasPushedMeanwhile) {
    const std::string openId = LogIn();
    // The listener is registered before disconnecting and has to outlast the connection, since the
    // message comes only after the next one is made.
    PlayLua(R"(
        owner:RegisterPushLuaListener("VEXA.Proto.TestPush", function(given) news = given end)
        owner:BindRemote(owner:Request("game/online", true), function(given) online = given end)
        assert(Async.Until(function() return online end).current_total_online == 1)
        Host.VEXA.Network.PushManager.Instance:Disconnect())");
    // The push must not be sent until the server has noticed the disconnection; otherwise it would
    // not test delivery to an absent player.
    RunUntil([&] { return !server.push.IsOnline(openId); });

    VEXA::Proto::TestPush news;
    news.set_time_ms(7);
    server.push.Push(openId, news);
    PushManager::Instance()->Connect();
    // The server keeps the message until the client acknowledges it, so a count of 0 means that it
    // arrived after reconnecting.
    RunUntil([&] { return server.push.UnacknowledgedCount(openId) == 0; });
    RunLua("assert(news.time_ms == 7)");
    RunUntil([&] { return log.Take("heartbeat ping") > 0; });
}

TEST_F(SampleLogin, ServerRefusesAForgedTokenAndPathsOutsideItsFolder) {
    LogIn();
    // The request's callback returns true to accept the error, so it goes no further. For push,
    // the forged token is written to the account cache and TriggerData announces the change; the
    // server judges it only on a new connection, hence the Disconnect and Connect.
    PlayLua(R"(
        Host.VEXA.Network.Rest.RestManager.Instance:ConfigBearerAuth("forged")
        owner:Request("game/online", true):Get(nil, function(body) refusal = body; return true end)
        assert(Async.Until(function() return refusal end).error.code == 4)

        local push = Host.VEXA.Network.PushManager.Instance
        store.On("ShowMessageOK", function(text) kicked = text end)
        store.GetData("AccountCache").accessToken = "forged"
        store.TriggerData("AccountCache")
        push:Disconnect()
        push:Connect()
        assert(Async.Until(function() return kicked end) == "Kick_NotSignedIn"))");
    log.Take("Kick_NotSignedIn");

    Files::Write(folder / "public/sub/file", "public");
    // This file lies beside the served folder, where "../private" would lead once %2F is decoded.
    // The fetch of sub/file afterwards shows that the folder itself is served, so the NotFound is
    // a refusal of the path.
    Files::Write(folder / "private", "private");
    RemoteFetcher& fetcher = PushManager::Instance()->AcquireRemoteFetcher();
    EXPECT_EQ(Await(fetcher.StartFetch(server.Url("/files/..%2Fprivate"))), FetchResult::NotFound);
    Await(fetcher.StartFetch(server.Url("/files/sub/file")));
    EXPECT_EQ(fetcher.Data(), "public");
}

TEST_F(SampleLogin, TotalResetWithEverythingInFlightEndsCleanly) {
    const std::string openId = LogIn();
    ::Test::RawPeer silent;
    // The peer accepts connections but never answers, which keeps these requests open. The local
    // route likewise returns response.closed and so does not finish by itself; waiting for `asked`
    // ensures that its request is being handled when the reset begins.
    PlayLua(fmt::format(R"(
        local url, local_server = "{}", Host.VEXA.Network.HttpServer.Instance
        local rest, root = Host.VEXA.Network.Rest.RestManager.Instance, Host.GameGlobal.Instance
        rest:AddServer(url)
        rest.OnSucceedEvent:Add(print)
        for _, holder in ipairs {{owner, root, rest}} do
            holder:Request("slow/held"):Get(print, print, function() print "told" end)
            holder:BindRemote(holder:Request("slow/bound"), function() end)
            holder:RegisterPushLuaListener("VEXA.Proto.TestPush", print)
            holder:LoadExternalTexture(url, function() end)
        end
        rest:ResourceAt("slow/unheld"):Get(print, print, function() print "told" end)
        local_server:RegisterRouter("/", function(_, response) asked = true; return response.closed end)
        local fetcher = root:AcquireRemoteFetcher()
        fetcher.OnDownloadProgress:Add(function() end)
        fetcher:StartFetch(local_server:BuildUrl("/"))
        Async.Until(function() return asked end))",
                        silent.Listen().Url("/slow")));

    ChangeScene("ScenePatch", true);
    // Three holders and one request without a holder each have a fatal callback that prints this,
    // so each must run exactly once during the reset.
    EXPECT_EQ(log.Take("told"), 4);
    EXPECT_EQ(log.Take("LuaEnv dispose succeed."), 1);
    EXPECT_EQ(log.Take("LuaEnv dispose failed"), 0);
    EXPECT_EQ(Rest::RestManager::Instance()->WaitCount, 0);
    log.TakeErrors("Remote fetch failed"); // the local server may go before the worker does
    // The first player has to be offline before the second login. The new player id shows that
    // nothing of the old account survived the reset.
    RunUntil([&] { return !server.push.IsOnline(openId); });
    EXPECT_NE(LogIn(), openId);
}

TEST(SampleServerProgram, ServesThePackedSampleWhileTheClientRuns) {
    const ::Test::TempFolder folder;
    // The temporary peer is given a free port and releases it at the end of this statement, so
    // that the server program can listen there.
    const std::string port = std::to_string(::Test::RawPeer().Port());
    Files::Write(folder / "login.lua", fmt::format(R"(
        print("hello " .. assert(require("Network/Account").LogIn("http://127.0.0.1:{}/dir")).profile.name))",
                                                   port));
    ::Test::Process run({::Test::BuildPath("bin/vexa-sample-server"), "--port", port, "--",
                         ::Test::BuildPath("bin/vexa"), "--headless", "--size", "64x64", "--data", folder / "data",
                         "--script", folder / "login.lua"});
    // Everything after "--" is the client's command line, which the server program runs itself.
    // Both programs' success is thus judged by one exit code and one output.
    EXPECT_EQ(run.Wait(), 0) << run.Output();
    EXPECT_THAT(run.Output(), HasSubstr("hello Wanderer"));
}

} // namespace
