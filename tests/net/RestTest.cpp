/*
 * Drives the REST client end to end: Lua snippets issue requests against a web server inside the
 * test, and the tests check what that server received and what the scripts heard. The fixture
 * boots the client, registers the server and defines `note`, whose closures append to a Lua list;
 * Play runs a snippet, waits for RestManager's WaitCount to reach zero and drains the list, so
 * that many tests compare a single string. An answer has to be set on the server before the
 * request meant to get it is made. The memory tests at the end start the client as a separate
 * process instead and compare how far its peak grew.
 */
#include "core/lua/LuaManager.h"
#include "engine/base/io/Files.h"
#include "engine/base/io/Lz4.h"
#include "engine/graphics/Texture.h"
#include "net/http/RemoteFetcher.h"
#include "net/http/curl/CurlEasy.h"
#include "net/http/curl/CurlMultiUpdater.h"
#include "net/rest/RestManager.h"
#include "net/rest/RestRequest.h"
#include "proto/schemas/push.pb.h"
#include "proto/schemas/rest.pb.h"
#include "support/ClientTest.h"
#include "support/common/EndlessServer.h"
#include "support/common/Process.h"
#include "support/common/RawPeer.h"
#include "support/common/WebServer.h"

#include <cstring>
#include <random>

namespace {

using namespace Engine;
using namespace testing;
using namespace VEXA;
using namespace std::string_literals;
using Network::Rest::RestManager;
using Proto::RestfulResponse;

// Leaves the envelope's type at its default, under which the client reads raw_json as the payload.
Bytes JsonReply(std::string json) {
    RestfulResponse envelope;
    envelope.set_raw_json(std::move(json));
    return envelope.SerializeAsString();
}

// `data` is the inner message, already serialized. It is not checked here, so a caller can pass
// truncated bytes and get a valid envelope around a payload that fails to decode.
Bytes MessageReply(std::string type, Bytes data) {
    RestfulResponse envelope;
    envelope.set_type(Proto::ResponseType_Message);
    envelope.mutable_message()->set_type(std::move(type));
    envelope.mutable_message()->set_data(std::move(data));
    return envelope.SerializeAsString();
}

// Each item is a serialized TestPush and ends at its first NUL byte, being a C string. An empty
// item stands for a message with only default values, which scripts see as time_ms 0.
Bytes ListReply(std::initializer_list<const char*> items) {
    RestfulResponse envelope;
    envelope.set_type(Proto::ResponseType_RepeatedMessage);
    envelope.mutable_repeated_message()->set_type("VEXA.Proto.TestPush");
    for (const char* item : items) envelope.mutable_repeated_message()->add_datas(item);
    return envelope.SerializeAsString();
}

/// Its scripts have a component `owner`, and `heard`, which lists the callbacks and events in the order they came.
class Rest : public ::Test::ClientTest {
protected:
    // Boot comes first because both the manager and the Lua environment are needed after it. The
    // last segment of the server's URL, "game", becomes its tag, so the resource "game/it" is
    // requested at /api/game/it/.
    void SetUp() override {
        Boot();
        RestManager::Instance()->AddServer(server.Url("/api/game/"));
        // `note(what, result)` makes a callback that records its argument. Userdata is shortened
        // to the first run of letters in its ToString(), so "[ServerNotAvailableError] uri: ..."
        // is heard as "ServerNotAvailableError"; other values are written as JSON, with nil as
        // "null". The callback returns `result`, which is how an error callback accepts an error,
        // and keeps the raw value in `last` for closer checks.
        RunLua(R"(
            json, Async, store = require "json", require "Framework/Async", require("Framework/Store").shared
            rest = Host.VEXA.Network.Rest.RestManager.Instance
            owner = Host.Engine.SceneObject():AddComponent(Host.VEXA.Utility.DelegatedBehaviour)
            heard = {}
            function note(what, result)
                return function(value)
                    local isError = type(value) == "userdata"
                    heard[#heard + 1] = what .. " " .. (isError and value:ToString():match("%a+") or json.encode(value))
                    last = value
                    return result
                end
            end
            store.On("RestFailed", note "RestFailed")
            store.On("RestFatal", note "RestFatal"))");
    }

    /// Runs the code, waits for its requests, and takes what was heard.
    std::string Play(std::string_view code) {
        RunLua(code);
        // Requests made with WaitForResult(false) are not part of this count, so a snippet using
        // them needs a wait of its own.
        RunUntil([] { return RestManager::Instance()->WaitCount == 0; });
        // Replacing the list lets the next call start empty. Whatever was heard outside Play stays
        // in it until then, which is why Play("") can collect late events.
        return RunLua("local all = table.concat(heard, '; '); heard = {}; return all").To<std::string>();
    }

    // Compares with the total of requests the server has recorded since it started, not since the
    // last call. A held request counts as soon as it arrives, before it is answered.
    void AwaitRequests(std::size_t count) {
        RunUntil([&] { return server.Targets().size() == count; });
    }

    ::Test::WebServer server;
};

TEST_F(Rest, RequestCarriesItsPathQueryAndHeaders) {
    // The alias replaces "inbox" with a path, and the slashes around "/42/" and 7 collapse to
    // single ones. The world id is 1 << 40 to show that it survives beyond 32 bits.
    Play(R"(
        rest:ConfigBearerAuth("t0k"):ConfigOpenId("me"):ConfigWorldId(1 << 40)
        require("Framework/Store").aliases.inbox = "/game/mail/"
        local request = owner:Request("inbox", true):One("/42/"):One(7):Page(0, 20):AddHeader("openid", "other")
        request:Filter("name", "a&b #1"):Filter("ids", {1, 2}):Query("q", "x&y=#"):Query("n", 5)
        copy = request:Copy()
        request:Delete())");
    // The copy was taken before the original was sent, so it has the same path and filters. A page
    // and a page size of -1 take both parameters out of the query again.
    Play("copy:Page(-1):SetPageSize(-1):Get()");
    Play("rest:ResourceAt('game'):Get()");

    const auto seen = server.Requests();
    EXPECT_EQ(seen.at(0).method, "DELETE");
    EXPECT_THAT(seen[0].target, StartsWith("/api/game/mail/42/7/?page=0&perPage=20&filter="));
    // Both Filter calls end up in one JSON object under a single `filter` parameter, in the order
    // of the calls, while each Query call adds a parameter of its own.
    EXPECT_THAT(seen[0].params, IsSupersetOf({Pair("filter", R"({"name":"a&b #1","ids":[1,2]})"), Pair("n", "5")}));
    EXPECT_THAT(seen[0].target, EndsWith("&q=x%26y=%23&n=5"));
    // The header added to the request as "openid" wins over the configured OpenId "me", although
    // the case of the names differs.
    EXPECT_THAT(seen[0].headers,
                IsSupersetOf({Pair("Authorization", "Token t0k"), Pair("OpenId", "other"), Pair("msgseq", "0"),
                              Pair("WorldId", "1099511627776"), Pair("Accept", "application/wireformat")}));
    EXPECT_THAT(seen.at(1).target, StartsWith("/api/game/mail/42/7/?filter="));
    // The copy repeats the original's msgseq 0, whereas the request created afterwards carries 2.
    EXPECT_EQ(seen[1].get_header_value("msgseq"), "0");
    EXPECT_EQ(seen.at(2).target, "/api/game/");
    EXPECT_EQ(seen[2].get_header_value("msgseq"), "2");
    // The bearer token goes only with requests that ask for it, as the first one did by passing
    // `true` to owner:Request.
    EXPECT_FALSE(seen[2].has_header("Authorization"));

    // A resource whose server was removed yields nil and a logged error instead of raising one.
    // The URL "/nothing/" is refused because it names no host.
    Play("rest:RemoveServer('game'); assert(owner:Request('game/mail') == nil); rest:AddServer('/nothing/')");
    EXPECT_EQ(log.TakeErrors("Server with tag game was not found."), 1);
    EXPECT_EQ(log.TakeErrors("Invalid url nothing"), 1);
}

TEST_F(Rest, EachKindOfParametersMakesItsBody) {
    // In the encoding, the string takes one byte for its tag and one for its length while it is
    // shorter than 128 bytes, hence the 2: a length of 100 needs 98 characters. The argument must
    // lie between 3 and 129 for this to hold.
    const auto kickOf = [](std::size_t encodedLength) {
        Proto::Kick kick;
        kick.set_ban_reason(std::string(encodedLength - 2, 'x'));
        return kick.SerializeAsString();
    };
    // Has no braces around it, so that the expected bodies can splice it in after other keys.
    const std::string credentials = R"("client_id":"id","client_secret":"secret")";
    // The two kick(...) cases straddle the limit for compression: 100 encoded bytes go out plain,
    // 101 as LZ4 under another content type. Client credentials are merged into a table or map,
    // replacing the stale client_id, and they turn a Get into a POST; a serialized message is sent
    // as it is. A bare number gives an empty body.
    const struct {
        const char* call;
        const char* method;
        const char* contentType;
        Bytes body;
    } cases[] = {
        {"Post({a = {1}})", "POST", "application/json", R"({"a":[1]})"},
        {"Put(kick(98))", "PUT", "application/wireformat", kickOf(100)},
        {"Patch(kick(99))", "PATCH", "application/wireformat-lz4", Lz4::Compress(kickOf(101))},
        {"WithClientAuth():Post(message)", "POST", "application/wireformat", kickOf(3)},
        {"WithClientAuth():Post({client_id = 'stale'})", "POST", "application/json", "{" + credentials + "}"},
        {"WithClientAuth():PostCS(map)", "POST", "application/json", R"({"z":1,)" + credentials + "}"},
        {"WithClientAuth():Get()", "POST", "application/json", "{" + credentials + "}"},
        {"Post(42)", "POST", "application/json", ""},
    };
    // `message` is built from encoded bytes equal to kickOf(3), while kick() returns a plain table
    // that names its type in __prototype. This covers both ways a script can hand over a message.
    RunLua(R"(
        rest:ConfigClientAuth("id", "secret")
        function kick(length) return {__prototype = "VEXA.Proto.Kick", ban_reason = ("x"):rep(length)} end
        message = Host.ProtoExtension.FromData("VEXA.Proto.Kick", "\x12\x01x")
        map = ValueMap()
        map.z = 1)");
    for (const auto& [call, method, contentType, body] : cases) {
        Play("owner:Request('game/it'):"s + call);
        // The last recorded request is the one just made, because Play returned only after it had
        // finished.
        const httplib::Request seen = server.Requests().back();
        EXPECT_THAT(std::tuple(seen.method, seen.get_header_value("Content-Type"), seen.body),
                    FieldsAre(method, contentType, body))
            << call;
    }

    // Unlike the Lua table above, whose client_id is replaced, a ValueMap that already has this
    // key makes Post raise an error.
    EXPECT_THAT(
        ::Test::FailureOf([] { RunLua("map.client_id = 1; owner:Request('game/it'):WithClientAuth():Post(map)"); }),
        HasSubstr("already hold \"client_id\""));
    // A Post that raises must not leave the count up, or the next Play would wait without end.
    EXPECT_EQ(RestManager::Instance()->WaitCount, 0);
}

TEST_F(Rest, EachKindOfReplyReachesItsCallbackAndThenTheHandler) {
    const httplib::Headers compressed{{"content-encoding", "lz4"}};
    const std::string wrongFormat = "fatal WrongResponseFormatError; RestFatal WrongResponseFormatError";
    // Statuses from 200 to 299 count as success, so 299 reaches `ok` and 300 reaches `failed`. An
    // empty body is a null result even when it is declared compressed, but a success whose body
    // cannot be decoded goes to `fatal`. For a failure status, a body that is not JSON, such as
    // the one with 502, merely becomes null. An empty list shows as {} because an empty Lua table
    // is encoded as an object.
    const struct {
        int status;
        Bytes body;
        std::string heard;
        httplib::Headers headers;
    } cases[] = {
        {299, JsonReply(R"({"a":1})"), R"(ok {"a":1})"},
        {200, Lz4::Compress(MessageReply("VEXA.Proto.TestPush", "\x08\x07")), R"(ok {"time_ms":7})", compressed},
        {200, ListReply({"\x08\x01", ""}), R"(ok [{"time_ms":1},{"time_ms":0}])"},
        {200, ListReply({}), "ok {}"},
        {200, "\x38\x01", "ok null"},
        {200, "\x38\x09", "ok null"},
        {200, "", "ok null", compressed},
        {200, "<html>a captive portal</html>", wrongFormat},
        {200, "\xFF\xFF\xFF\x7F\x10x", wrongFormat, compressed},
        {200, JsonReply("{cut off"), wrongFormat},
        {200, MessageReply("VEXA.Proto.TestPush", "\x08"), wrongFormat},
        {300, "", "failed null; RestFailed RestError"},
        {400, R"({"why":1})", R"(failed {"why":1}; RestFailed BadRequestError)"},
        {401, "[]", "failed {}; RestFailed UnauthorizedError"},
        {403, "", "failed null; RestFailed ForbiddenError"},
        {404, "", "failed null; RestFailed NotFoundError"},
        {502, "<html>", "failed null; RestFailed RestError"},
    };
    for (const auto& [status, body, heard, headers] : cases) {
        server.Answer("/api/game/it/", status, body, headers);
        EXPECT_EQ(Play("owner:Request('game/it'):Get(note 'ok', note 'failed', note 'fatal')"), heard) << body;
        // Only an undecodable reply leaves an error in the log. A failure status is reported
        // through the callback and the event alone.
        EXPECT_EQ(log.TakeErrors(""), heard == wrongFormat ? 1 : 0) << body;
    }
}

TEST_F(Rest, AnErrorGoesOnUnlessItsCallbackAcceptsIt) {
    server.Answer("/api/game/it/", 401, R"({"error": {"msg": "expired"}})");
    // GetCS hands its callback the error object, where Get passes the decoded body. Because this
    // callback returns true, the error counts as accepted and no RestFailed follows.
    EXPECT_EQ(Play("owner:Request('game/it'):GetCS(nil, note('failed', true))"), "failed UnauthorizedError");
    // `last` still holds the error object: Message is taken from error.msg in the body, and
    // ErrorRaw is the whole body as a table.
    RunLua("assert(last.Message == 'expired' and last.ErrorRaw.error.msg == 'expired')");
    // Asking for a list raises an error here, since the body is a JSON object.
    EXPECT_THAT(::Test::FailureOf([] { RunLua("return last.ErrorListRaw"); }), HasSubstr("a JSON array"));

    // Without an error handler, nothing raises the store's RestFailed event.
    EXPECT_EQ(Play("owner:Request('game/it'):SetErrorHandler(nil):Get()"), "");
    // A callback that raises has not accepted the error, so the event still follows, and the
    // script error is logged besides.
    EXPECT_EQ(Play("owner:Request('game/it'):Get(nil, function() error 'oops' end)"), "RestFailed UnauthorizedError");
    EXPECT_EQ(log.TakeErrors("oops"), 1);

    // The peer has a port but Listen() is not called on it, so connections are refused. Its URL
    // ends in "game" as well and therefore takes over the tag from the fixture's server.
    const ::Test::RawPeer refusing;
    RestManager::Instance()->AddServer(refusing.Url("/game"));
    Play("owner:Request('game/it'):WithTag('mine'):Query('a', 1):MaxRetry(0):Get()");
    // `last` was set by the RestFatal listener. With no HTTP response there is a status of -1 and
    // an <EMPTY> body, and the uri is shown without its query.
    EXPECT_EQ(RunLua("return last:ToString()").AsText(), "[ServerNotAvailableError] uri: " + refusing.Url("/game/it/") +
                                                             ", tag: mine, status: -1, response: <EMPTY>");
}

TEST_F(Rest, SuccessEventHearsOfScriptRequestsBeforeTheirCallback) {
    server.Answer("/api/game/it/", 200, JsonReply("[1]"));
    // The listener stays registered for the rest of the test, so the later expectations depend on
    // it: the event also comes when a request has no callback, but not for one made through GetCS.
    EXPECT_EQ(Play("rest.OnSucceedEvent:Add(note 'event'); owner:Request('game/it'):Get(note 'ok')"),
              "event [1]; ok [1]");
    EXPECT_EQ(Play("owner:Request('game/it'):Get()"), "event [1]");
    EXPECT_EQ(Play("owner:Request('game/it'):GetCS(function(reply) note 'own'(reply.LuaResource) end)"), "own [1]");
}

TEST_F(Rest, BusyFollowsTheRequestsAsTheyWerePerformed) {
    server.Answer("/api/game/it/", 200);
    server.Hold("/api/game/it/");
    // The path is held, so all three requests are in flight when the flags are swapped. Two were
    // counted when they were performed and one was not; swapping afterwards must change neither
    // the count of 2 nor what each takes off it on finishing.
    RunLua(R"(
        store.On("NetworkBusy", note "busy")
        local waited, unwaited = owner:Request("game/it"), owner:Request("game/it"):WaitForResult(false)
        waited:Get(); waited:Get(); unwaited:Get(function() ended = true end)
        waited:WaitForResult(false); unwaited:WaitForResult(true))");
    Frames();
    EXPECT_EQ(RestManager::Instance()->WaitCount, 2);
    server.Release("/api/game/it/");
    // Waits for the uncounted request by its own flag, because Play looks only at WaitCount.
    PlayLua("Async.Until(function() return ended end)");
    // Two counted requests give one "busy true" and one "busy false": the event marks the count
    // leaving zero and returning to it, not each request.
    EXPECT_EQ(Play(""), "busy true; busy false");

    // The count is forced to 0 while a counted request is under way. Its end must leave the count
    // at 0 rather than take it to -1.
    PlayLua(R"(
        ended = false
        owner:Request("game/it"):Get(function() ended = true end)
        rest.WaitCount = 0
        Async.Until(function() return ended end))");
    EXPECT_EQ(RestManager::Instance()->WaitCount, 0);
}

TEST_F(Rest, TrafficStopsUntilBothTheCoolDownAndThePauseAreOver) {
    // Passes made by the frames themselves show that none is made, where a thread could merely be slow.
    CurlQuarn::CurlMultiUpdater::Instance()->DestroyNow();
    SceneObject::Create("Worker").AddComponent<CurlQuarn::CurlMultiUpdater>(
        [](auto& made) { made.multiThread = false; });
    ::Test::RawPeer peer;
    RestManager::Instance()->AddServer(peer.Listen().Url("/game"));

    RunLua("rest.m_cd = 1; rest:CoolDown(); owner:Request('game/it'):Get()");
    // 30 frames of 30 ms make 0.9 s of counted time, just short of the 1 s set in m_cd, however
    // long the frames really took.
    Frames(30, std::chrono::seconds(1)); // which count as 30 ms each
    EXPECT_FALSE(peer.Accept());
    // The second spent paused carries the time past the cool-down, so from here on the pause alone
    // holds the request back.
    Application::SetPaused(true);
    Seconds(1);
    EXPECT_FALSE(peer.Accept());
    Application::SetPaused(false);
    RunUntil([&] { return peer.Accept(); }, {});

    // CleanUp drops the owner's request while it is still held back by the cool-down. The one
    // queued after it must nevertheless connect once the cool-down is over, which the 1.1 s below
    // exceed.
    RunLua("rest:CoolDown(); owner:Request('game/it'):Get(); owner:CleanUp(); owner:Request('game/it'):Get()");
    Seconds(1.1);
    RunUntil([&] { return peer.Accept(); }, {});
}

TEST_F(Rest, DestroyingTheHolderAbortsItsRequests) {
    server.Hold("/api/game/it/");
    RunLua("owner:Request('game/it'):Get(note 'ok', nil, note 'fatal')");
    // Makes sure that the request has reached the server, so that destroying the object aborts a
    // transfer under way and not one that has yet to start.
    AwaitRequests(1);
    // An abort reaches the script like a lost connection: the fatal callback first, then the
    // event, and never `ok`.
    EXPECT_EQ(Play("owner.sceneObject:DestroyNow()"),
              "fatal ServerNotAvailableError; RestFatal ServerNotAvailableError");
}

TEST_F(Rest, BoundResourceIsFetchedOnceWithOneRequestWaiting) {
    server.Answer("/api/game/bag/", 200, JsonReply("[1]"));
    server.Hold("/api/game/bag/");
    // The query parameter n does not change which resource is bound; it only shows in the server's
    // log which of the calls led to a fetch.
    RunLua(R"(
        local changed = note "bag"
        function bind(n) owner:BindRemote(owner:Request("game/bag"):Query("n", n), changed) end
        bind(1); bind(2))");
    for (const char* later : {"bind(3)", "bind(4)"}) {
        Frames();
        RunLua(later);
    }
    server.Release("/api/game/bag/");
    EXPECT_EQ(Play(""), "bag [1]; bag [1]");
    EXPECT_EQ(Play("bind(5)"), "");
    // The first call is fetched at once. While it is held, one request waits, and each later one
    // takes its place, so 4 displaces 2 and 3. The fifth call finds the data in the store and
    // fetches nothing.
    EXPECT_THAT(server.Targets(), ElementsAre("/api/game/bag/?n=1", "/api/game/bag/?n=4"));

    // Neither a refusal nor a reply that cannot be read keeps the resource from being fetched again.
    server.Answer("/api/game/bag/", 500);
    // Clearing the stored data notifies the listener with null and makes the next bind fetch
    // again.
    EXPECT_EQ(Play("store.SetData('game/bag', nil); bind(6)"), "bag null; RestFailed RestError");
    server.Answer("/api/game/bag/", 200, JsonReply("{cut off"));
    EXPECT_EQ(Play("bind(7)"), "RestFatal WrongResponseFormatError");
    EXPECT_EQ(log.TakeErrors(""), 1);
    server.Answer("/api/game/bag/", 200, JsonReply("[2]"));
    EXPECT_EQ(Play("bind(8)"), "bag [2]");
}

TEST_F(Rest, DumpRendersMessagesInBothDirections) {
    server.Answer("/api/game/it/", 200, Lz4::Compress(ListReply({"\x08\x01", "\x08\x02"})),
                  {{"Content-Type", "application/wireformat"}, {"Content-Encoding", "lz4"}});
    // The request is kept in a global because it serves below as the decoder of another transfer.
    Play("request = owner:Request('game/it'); request:Post({__prototype = 'VEXA.Proto.CsConnect'})");

    Proto::CsConnect body;
    body.set_open_id("shown");
    body.set_access_token("hidden");
    const auto transfer = std::make_shared<CurlQuarn::CurlEasy>();
    transfer->uri = server.Url("/api/game/it/");
    transfer->outData = body.SerializeAsString();
    transfer->debug = true;
    transfer->Perform();
    // Without a decoder, the dump shows a placeholder for the binary body, so neither field can be
    // read in it.
    EXPECT_THAT(log.Lines().back(), AllOf(HasSubstr("<binary>"), Not(HasSubstr("hidden"))));

    // The finished request knows the types of both messages, so it can render the body and the
    // reply's list, item by item. The access token has to stay out of the dump even then.
    transfer->decoder = RunLua("return request").To<std::shared_ptr<Network::Rest::RestRequest>>();
    transfer->Perform();
    EXPECT_THAT(log.Lines().back(),
                AllOf(HasSubstr("shown"), Not(HasSubstr("hidden")), ContainsRegex("#0: .*1.*\n#1: .*2")));
}

TEST_F(Rest, ExternalTexturesComeFromFilesAndServersOrNotAtAll) {
    // The `s` suffix keeps the NUL bytes, at the first of which a plain literal would end when
    // converted. The literal is split before "D" because a hex escape takes in every hex digit
    // that follows, so "\x02D" would be read as one escape.
    const Bytes gif =
        "GIF89a\x01\x00\x01\x00\x80\x00\x00\xFF\x00\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02"
        "D\x01\x00;"s;
    Files::Write(folder / "a picture.png", Bitmap(3, 2).EncodePng());
    server.Answer("/dot.gif", 200, gif);
    server.Answer("/text", 200, "no picture");
    // The number is the width expected of the texture, with 0 for none. The file's name contains a
    // space, which its URL has to give as %20.
    const std::pair<std::string, int> cases[] = {{"file://" + folder / "a%20picture.png", 3},
                                                 {server.Url("/dot.gif"), 1},
                                                 {server.Url("/text"), 0},
                                                 {server.Url("/missing"), 0},
                                                 {"file:///dev/zero", 0},
                                                 {"ftp://127.0.0.1/a.png", 0}};

    auto& owner = *RunLua("return owner").To<Utility::DelegatedBehaviour*>();
    std::vector<Task<Handle<Texture>>> loads;
    int callbacks = 0;
    // All loads are started before the first is awaited, so they overlap.
    for (const auto& [url, width] : cases)
        loads.push_back(owner.LoadExternalTexture(url, [&](Texture*) { ++callbacks; }));
    for (std::size_t i = 0; i < loads.size(); ++i) {
        const Handle<Texture> texture = Await(loads[i]);
        EXPECT_EQ(texture ? texture->Width() : 0, cases[i].second) << cases[i].first;
    }
    EXPECT_TRUE(owner.LoadExternalTexture("no uri", [&](Texture*) { ++callbacks; }).Failure());
    // The callback runs once for each of the six cases, whether or not there is a texture. The
    // malformed address fails its task right away and adds no call.
    EXPECT_EQ(callbacks, std::ssize(cases));

    PlayLua(fmt::format(R"(
        local fetcher = owner:AcquireRemoteFetcher()
        assert(fetcher.Data == nil)
        assert(Async.Await(fetcher:StartFetch('{}')) == Host.VEXA.Network.FetchResult.Succeed)
        assert(fetcher.Text == "no picture"))",
                        server.Url("/text")));
    // Six loads and one fetcher acquired by hand leave only three components, so fetchers are
    // reused rather than added for each load.
    EXPECT_THAT(owner.GetSceneObject().GetComponents<Network::RemoteFetcher>(), SizeIs(3));
}

/// What came of one request of the resource "game/it" that a client's script made, and by how much the request raised
/// the client's peak memory, in MiB. The client runs in a process of its own, so that nothing else counts. It ends with
/// `exitCode`, which is 1 when a script error reached the log.
std::pair<std::string, int> RequestInAClient(std::string_view serverUrl, int exitCode = 0) {
    const ::Test::ClientRig rig;
    rig.Pack();
    // VmHWM is the kernel's record of the highest resident size, in KiB, and it does not fall when
    // memory is freed. The difference between two readings therefore includes buffers that lived
    // only briefly. The first reading is taken before the request, so start-up is left out.
    Files::Write(rig.folder / "script.lua", fmt::format(R"lua(
        local function peak()
            for line in io.lines("/proc/self/status") do
                local kibibytes = line:match("^VmHWM:%s*(%d+)")
                if kibibytes then return tonumber(kibibytes) // 1024 end
            end
        end
        local rest, heard, before = Host.VEXA.Network.Rest.RestManager.Instance, nil, peak()
        rest:AddServer("{}/game")
        local function note(what) return function() heard = what end end
        rest:ResourceAt("game/it"):MaxRetry(2):Get(note "ok", note "failed", function(error)
            -- The class's name, read without the copy of the body that ToString() would make.
            heard = getmetatable(error):match("%a+$")
            return true
        end)
        while not heard do coroutine.yield() end
        print(("heard %s, grown by %d MiB"):format(heard, peak() - before)))lua",
                                                        serverUrl));

    // A sanitizer's allocator holds freed memory back for a while, which the client's own does not.
    const std::string sanitizerOptions = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
    // The child takes over the environment when it is started, so the option is set just before
    // that and put back right after. The old value was copied to a string first, since setenv may
    // invalidate what getenv returned.
    setenv("ASAN_OPTIONS", (sanitizerOptions + ":quarantine_size_mb=0").c_str(), 1);
    ::Test::Process client({::Test::BuildPath("bin/vexa"), "--headless", "--size", "64x48", "--fixed-step", "20",
                            "--content", rig.options.contentFolder, "--data", rig.options.dataFolder, "--script",
                            rig.folder / "script.lua"});
    setenv("ASAN_OPTIONS", sanitizerOptions.c_str(), 1);

    EXPECT_EQ(client.Wait(), exitCode) << client.Output();
    const std::string output = client.Output();
    // Searches from the end, so that an earlier log line with the same word is not taken for the
    // report. If there is none, the result is an empty name and 0, which matches no caller's
    // expectation.
    const std::size_t report = output.rfind("heard ");
    char heard[64] = "";
    int growth = 0;
    if (report != std::string::npos)
        std::sscanf(output.c_str() + report, "heard %63[^,], grown by %d MiB", heard, &growth);
    return {heard, growth};
}

TEST(RestReply, IsCutOffPastItsCapAndHeldOnceBelowIt) {
    const ::Test::EndlessServer endless(512 << 20);
    // Just under the cap, and of a type that scripts get nothing of, so that only the body itself takes memory.
    ::Test::WebServer server;
    RestfulResponse envelope;
    envelope.set_type(static_cast<Proto::ResponseType>(9));
    envelope.set_raw_json(Bytes(60 << 20, ' '));
    server.Answer("/game/it/", 200, envelope.SerializeAsString());

    const struct {
        std::string url;
        const char* heard;
    } cases[] = {{endless.Url(""), "ServerNotAvailableError"}, {server.Url(""), "ok"}};
    // The client starts with a peak of some 120 MiB, so that it stays below 300 MiB in all.
    for (const auto& [url, heard] : cases) {
        const auto [result, growthMiB] = RequestInAClient(url);
        EXPECT_EQ(result, heard);
        EXPECT_LT(growthMiB, 180) << heard;
    }
    // The script allows two retries, yet a reply that is cut off must not be requested again.
    EXPECT_EQ(endless.Requests(), 1);
    // The server had 512 MiB to send, so staying under 96 MiB shows that the transfer itself was
    // stopped, not merely its result dropped.
    EXPECT_LT(endless.SentBytes(), 96u << 20);
}

constexpr std::size_t LargeReply = 60 << 20;

/// Bytes that do not compress, so that a compressed reply is as large as a plain one.
Bytes Noise(std::size_t size) {
    // The fixed seed makes every call return the same bytes, so a reply built again for damaging
    // differs from the whole one only in the damaged byte.
    std::mt19937_64 random(7);
    Bytes noise(size, '\0');
    for (std::size_t at = 0; at < size; at += sizeof(std::uint64_t)) {
        const std::uint64_t bits = random();
        // The last step copies fewer than eight bytes when the size is not a multiple of eight.
        std::memcpy(noise.data() + at, &bits, std::min(sizeof bits, size - at));
    }
    return noise;
}

/// An envelope of a type that scripts get nothing of, so that only the envelope is decoded.
Bytes OpaqueReply(std::string text, Bytes data = {}) {
    RestfulResponse envelope;
    envelope.set_type(static_cast<Proto::ResponseType>(9));
    envelope.set_raw_json(std::move(text));
    if (!data.empty()) envelope.mutable_message()->set_data(std::move(data));
    return envelope.SerializeAsString();
}

/// A list of texts of 1 KiB each, in all as long as a large reply.
std::string LargeJson() {
    // 1022 characters and two quotes make 1024 bytes.
    const std::string item = '"' + std::string(1022, 'x') + '"';
    std::string json = "[" + item;
    while (json.size() < LargeReply) json += "," + item;
    return json + "]";
}

/// A message whose large data come before its last field.
Bytes LargeMessage() {
    Proto::Message message;
    message.set_data(Bytes(LargeReply, 'x'));
    // A value below 128 takes a single byte, here the last of the message. In the envelope, two
    // bytes of type follow it, which is why the test damages the byte at -3.
    message.set_seq(4);
    return message.SerializeAsString();
}

/// The bytes with one of them replaced; a negative position counts from the end.
Bytes Replaced(Bytes bytes, std::ptrdiff_t at, char byte) {
    // The sum is unsigned and wraps to the right index: with 10 bytes, -3 gives 7. The position
    // must lie within the bytes, which therefore cannot be empty.
    bytes[at < 0 ? bytes.size() + at : at] = byte;
    return bytes;
}

TEST(RestReply, ThatFailsToDecodeCostsNoMoreThanOneThatDecodes) {
    // Each damage keeps the size of the whole reply and comes as late as it can, when the decoding has done all its
    // work. A varint that goes on past the end is cut short: the envelope's last, or the message's, which comes just
    // before the envelope's type. Where a script decodes the payload, its failure is a script error.
    const struct {
        const char* what;
        Bytes (*whole)();
        std::vector<std::pair<const char*, Bytes (*)(Bytes)>> damages;
        bool isCompressed = false;
        bool isDecodedByScripts = false;
    } cases[] = {
        {"an envelope",
         [] { return OpaqueReply(Bytes(LargeReply, ' ')); },
         {{"cut short", [](Bytes body) { return Replaced(std::move(body), -1, '\x80'); }},
          {"with text that is not UTF-8",
           [](Bytes body) { return Replaced(std::move(body), LargeReply / 2, '\xFF'); }}}},
        {"a compressed envelope",
         [] { return Lz4::Compress(OpaqueReply({}, Noise(LargeReply))); },
         {{"that claims a byte more", // in the length in front, whose lowest byte comes first
           [](Bytes body) { return Replaced(body, 0, static_cast<char>(body[0] + 1)); }}},
         true},
        {"JSON",
         [] { return JsonReply(LargeJson()); },
         {{"cut short after its last item", [](Bytes body) { return Replaced(std::move(body), -1, ','); }}},
         false,
         true},
        {"a message",
         [] { return MessageReply("VEXA.Proto.Message", LargeMessage()); },
         {{"cut short", [](Bytes body) { return Replaced(std::move(body), -3, '\x80'); }}},
         false,
         true},
    };
    // By which the peak of one and the same run differs from one time to the next; under a sanitizer also by its
    // shadow of the buffers that come and go, an eighth of each. A copy of the body is 60 MiB.
    constexpr int WanderMiB = 10;
    ::Test::WebServer server;
    // The undamaged reply runs first and sets the baseline for its own damaged variants. Had it
    // grown by 150 MiB, a variant could reach 160; one more copy of the body would take it to
    // about 210.
    for (const auto& [what, whole, damages, isCompressed, isDecodedByScripts] : cases) {
        const httplib::Headers headers =
            isCompressed ? httplib::Headers{{"Content-Encoding", "lz4"}} : httplib::Headers{};
        server.Answer("/game/it/", 200, whole(), headers);
        const auto [heard, wholeGrowthMiB] = RequestInAClient(server.Url(""));
        EXPECT_EQ(heard, "ok") << what;
        for (const auto& [damage, damaged] : damages) {
            server.Answer("/game/it/", 200, damaged(whole()), headers);
            // Where scripts decode the payload, the failure is logged as a script error and the
            // client ends with 1, so that exit code is expected.
            const auto [damagedHeard, growthMiB] = RequestInAClient(server.Url(""), isDecodedByScripts ? 1 : 0);
            EXPECT_EQ(damagedHeard, "WrongResponseFormatError") << what << " " << damage;
            EXPECT_LE(growthMiB, wholeGrowthMiB + WanderMiB) << what << " " << damage;
        }
    }
}

} // namespace
