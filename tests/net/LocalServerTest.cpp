/*
 * Exercises the local HTTP server end to end: Lua scripts or C++ lambdas register routes, curl
 * requests are sent to it over loopback, and the status and body that come back are compared. Ask
 * starts a request and returns a task that the curl callback completes, so several requests can be
 * under way before a test awaits them. Handlers that fail also leave warnings in the log, which
 * the tests take out and count.
 */
#include "net/http/curl/CurlEasy.h"
#include "net/http/curl/CurlMultiUpdater.h"
#include "net/listener/HttpServer.h"
#include "net/push/TcpStream.h"
#include "support/ClientTest.h"

namespace {

using namespace CurlQuarn;
using namespace Engine;
using namespace testing;
using namespace VEXA::Network;

class LocalServer : public ::Test::ClientTest {
protected:
    void SetUp() override {
        Boot();
        RunLua("server = Host.VEXA.Network.HttpServer.Instance");
    }

    /// The status, a blank, and the body.
    Task<std::string> Ask(std::string_view path, std::optional<Bytes> body = {}) {
        const TaskSource<std::string> answer;
        last = std::make_shared<CurlEasy>();
        last->uri = HttpServer::Instance()->BuildUrl(path);
        last->outData = std::move(body);
        // With no retries one Ask is one attempt, so a failure shows in the answer instead of
        // being covered by a later try.
        last->maxRetryCount = 0;
        last->performCallback = [answer](CurlCode, CurlEasy& ended) {
            answer.Complete(fmt::format("{} {}", ended.status, ended.inData.value_or("")));
        };
        last->MultiPerform(*CurlMultiUpdater::Instance()->DefaultMulti());
        return answer.GetTask();
    }

    // The newest request, kept so that a test can read response headers after the answer. A
    // further Ask replaces it, even while earlier requests are still running.
    std::shared_ptr<CurlEasy> last;
};

TEST_F(LocalServer, ScriptsRouteByTheExactDecodedPath) {
    // The second registration of a path must replace the first, whose handler only raises an
    // error. The handler removes its own route by the decoded path, "/a b". The last pattern
    // accepts x and y in either order.
    RunLua(R"(
        server:RegisterRouter("/a b", function() error "replaced" end)
        server:RegisterRouter("/a b", function(request, response)
            response.status = 201
            response:SetHeader("X-Type", request:GetHeader("content-type"))
            response:Write(request.method .. " " .. request.queries.x .. " " .. request.body)
            server:UnregisterRouter(request.localPath)
        end)
        local queries = TextMap()
        queries.y, queries.x = "2", "1"
        assert(server:BuildUrl("/a", {}) == "http://127.0.0.1:" .. server.m_port .. "/a")
        assert(server:BuildUrl("/a", queries):find("/a%?%a=%d&%a=%d$")))");
    // The capital A matches no route, and a path without a route is answered with 200 and an empty
    // body. The last request below gets the same answer once the route is gone.
    EXPECT_EQ(Await(Ask("/A%20b?x=1")), "200 ");
    EXPECT_EQ(Await(Ask("/a%20b?x=1", "sent")), "201 POST 1 sent");
    EXPECT_EQ(last->GetResponseHeader("X-Type"), "application/text");
    EXPECT_EQ(Await(Ask("/a%20b?x=1")), "200 ");
}

TEST_F(LocalServer, FailedHandlerNeverPassesForASuccess) {
    // An error before the response is closed discards the written body and turns the status into
    // 500, unless the handler had already set another one, such as 404. After Close the answer
    // stands, so the late write only adds a warning.
    const std::pair<const char*, const char*> cases[] = {
        {"response:Write('half'); error 'oops'", "500 "},
        {"response.status = 404; error 'oops'", "404 "},
        {"response:Write('all'); response:Close(); response:Write('late')", "200 all"},
        {"response:SetHeader('A', 'b\\r\\nC: d')", "500 "},
        {"return server:LoadExternalTexture('no uri')", "500 "},
    };
    for (const auto& [code, answer] : cases) {
        RunLua(fmt::format("server:RegisterRouter('/', function(request, response) {} end)", code));
        EXPECT_EQ(Await(Ask("/")), answer) << code;
        EXPECT_EQ(log.Take(LogChannel::Warning, "Error when handle http://127.0.0.1:"), 1) << code;
    }

    // The temporary task source is gone as soon as the handler returns, so nobody can complete the
    // task. The request must still end, with 500, instead of waiting forever.
    HttpServer::Instance()->RegisterRouter("/", [](auto&, auto&) { return Engine::Value(TaskSource<>().GetTask()); });
    EXPECT_EQ(Await(Ask("/")), "500 ");
}

TEST_F(LocalServer, NextRequestWaitsForAHandlerThatAnswersLater) {
    RunLua(R"(
        server:RegisterRouter("/later", function(request, response)
            assert(not open)
            open = response
            return response.closed
        end))");
    const std::vector answers{Ask("/later"), Ask("/later"), Ask("/later")};
    // During the 20 frames a second handler would trip over the assert, as open is still set. It
    // has to be cleared before Close, because closing lets the next handler start.
    PlayLua(R"(
        local Async = require "Framework/Async"
        for turn = 1, 3 do
            local response = Async.Until(function() return open end)
            Async.Frames(20)
            open = nil
            response:Write(tostring(turn))
            response:Close()
        end)");
    EXPECT_THAT(Await(WhenAll(answers)), UnorderedElementsAre("200 1", "200 2", "200 3"));
}

TEST_F(LocalServer, TearDownCutsWaitingAndSilentPeersAndFreesThePort) {
    const Handle<HttpServer> first = HttpServer::Instance();
    const int port = first->m_port;
    RunLua("server:RegisterRouter('/', function(_, response) asked = true; return response.closed end)");
    const auto waiting = Ask("/");
    // This peer connects but sends no request, so the server holds one connection inside a handler
    // and one that is still silent when it is shut down.
    TcpStream silent({});
    ASSERT_EQ(silent.Connect("127.0.0.1", port, std::chrono::seconds(30), {}), TcpStream::Outcome::Connected);
    RunUntil([] { return RunLua("return asked").IsTruthy(); });

    // The port is still taken by the first server, so this one logs a failure. It can listen once
    // the first has been shut down.
    auto& second = AddManager<HttpServer>([&](HttpServer& made) { made.m_port = port; });
    EXPECT_EQ(log.Take(fmt::format("HttpServer failes to listen on {}", port)), 1);

    Await(first->UninitSingleton());
    EXPECT_THAT(Await(waiting), Not(StartsWith("200")));
    second.StartServer();
    EXPECT_EQ(Await(Ask("/")), "200 ");
}

} // namespace
