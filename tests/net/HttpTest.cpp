#include "engine/base/io/Files.h"
#include "engine/device/Folders.h"
#include "net/http/BodySink.h"
#include "net/http/RemoteFetcher.h"
#include "net/http/curl/CurlEasy.h"
#include "net/http/curl/CurlMulti.h"
#include "net/http/curl/CurlMultiUpdater.h"
#include "support/EngineTest.h"
#include "support/common/Certificates.h"
#include "support/common/EndlessServer.h"
#include "support/common/Limits.h"
#include "support/common/Process.h"
#include "support/common/RawPeer.h"
#include "support/common/WebServer.h"

#include <sys/stat.h>

namespace {

using namespace CurlQuarn;
using namespace Engine;
using namespace testing;
using ::Test::RawPeer;
using VEXA::Network::FetchResult;
using VEXA::Network::RemoteFetcher;

Bytes Pattern(std::size_t length) {
    Bytes bytes(length, '\0');
    for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<char>(i * 31 + i / 251);
    return bytes;
}

class Http : public ::Test::EngineTest {
protected:
    using Request = std::shared_ptr<CurlEasy>;

    void SetUp() override { Restart(); }

    void Restart() {
        Start();
        updater = SceneObject::Create("Http").AddComponent<CurlMultiUpdater>();
    }

    static Request To(std::string url, int retries = 0) {
        const auto request = std::make_shared<CurlEasy>();
        request->uri = std::move(url);
        request->maxRetryCount = retries;
        request->retryInterval = 0;
        return request;
    }

    Task<CurlCode> Begin(const Request& request) {
        const TaskSource<CurlCode> source;
        request->performCallback = [source](CurlCode code, CurlEasy&) {
            EXPECT_FALSE(source.IsDone());
            source.Complete(code);
        };
        request->MultiPerform(*updater->DefaultMulti());
        return source.GetTask();
    }

    CurlCode Perform(const Request& request) { return Await(Begin(request)); }

    void AwaitRequests(std::size_t count) {
        RunUntil([&] { return server.Targets().size() == count; });
    }

    void Reply(RawPeer& peer, std::string_view bytes) {
        RunUntil([&] { return peer.Accept(); });
        RunUntil([&] { return peer.Received().ends_with("\r\n\r\n"); });
        peer.Send(bytes);
        peer.Close();
    }

    Handle<CurlMultiUpdater> updater;
    ::Test::WebServer server;
};

TEST_F(Http, EachMethodCarriesItsHeadersAndItsWholeBody) {
    const struct {
        const char* given;
        const char* sent;
        std::optional<Bytes> body;
    } cases[] = {
        {"put", "PUT", Pattern(300'000)},  {"GET", "GET"},   {"PATCH", "PATCH", "change"}, {"HEAD", "HEAD"},
        {"POST", "POST", Pattern(70'000)}, {"post", "POST"}, {"GET", "POST", "a body"},    {"DELETE", "DELETE"}};
    server.Answer("/a b", 200, "fine", {{"X-Answer", "yes"}});

    // One request for all, so that an option left over from the last perform shows.
    const Request request = To(server.Url("/a b?q=\"1\""));
    request->SetHeader("X-Mine", "old");
    request->SetHeader("x-mine", "new");
    for (const auto& [given, sent, body] : cases) {
        SCOPED_TRACE(given);
        request->method = given;
        request->outData = body;
        ASSERT_EQ(Perform(request), CURLE_OK);
        const httplib::Request seen = server.Requests().back();
        EXPECT_EQ(seen.method, sent);
        EXPECT_TRUE(seen.body == body.value_or(""));
        EXPECT_EQ(seen.target, "/a%20b?q=%221%22");
        EXPECT_EQ(seen.get_header_value("X-Mine"), "new");
        EXPECT_EQ(seen.get_header_value("Content-Type"), "application/text");
        EXPECT_FALSE(seen.has_header("Expect"));
        EXPECT_EQ(request->GetResponseHeader("x-answer"), "yes");
        EXPECT_EQ(request->inData, seen.method == "HEAD" ? "" : "fine");
    }
}

TEST_F(Http, FailedAttemptsAreRetriedAndErrorStatusesAreNot) {
    const RawPeer refusing;
    EXPECT_EQ(Perform(To(refusing.Url(), 2)), CURLE_COULDNT_CONNECT);
    EXPECT_EQ(log.Take(fmt::format("Failed to request: {}, reason: COULDNT_CONNECT", refusing.Url())), 3);

    server.Answer("/broken", 500, "why");
    const Request request = To(server.Url("/broken"), 5);
    EXPECT_EQ(Perform(request), CURLE_OK);
    EXPECT_THAT(std::tie(request->httpVersion, request->status, request->message, request->inData),
                FieldsAre("HTTP/1.1", 500, "Internal Server Error", "why"));
    EXPECT_THAT(server.Targets(), SizeIs(1));
}

TEST_F(Http, RetryWaitHoldsOtherTransfersButNeitherTheMainThreadNorAnAbort) {
    const RawPeer refusing;
    const Request failing = To(refusing.Url(), 1);
    failing->retryInterval = 3600;
    const auto failed = Begin(failing);
    RunUntil([&] { return log.Take("COULDNT_CONNECT") > 0; });

    const auto other = Begin(To(server.Url("/")));
    Frames(3);
    EXPECT_THAT(server.Targets(), IsEmpty());
    failing->Abort();
    EXPECT_EQ(Await(failed), CURLE_ABORTED_BY_CALLBACK);
    EXPECT_EQ(Await(other), CURLE_OK);
}

TEST_F(Http, RedirectsUseUpRetriesAndTakeNoCredentialsToAnotherHost) {
    server.Redirect("/1", "/2");
    server.Redirect("/2", server.Url("/3", "localhost"));
    server.Redirect("/3", server.Url("/4"));
    server.Answer("/4", 200, "arrived");

    Request request = To(server.Url("/1"), 3);
    request->SetHeader("authorization", "Token t");
    request->outputPath = folder / "new/body";
    EXPECT_EQ(Perform(request), CURLE_OK);
    EXPECT_EQ(request->uri, server.Url("/4"));
    EXPECT_EQ(Files::Read(request->outputPath), "arrived");
    std::vector<bool> authorised;
    for (const auto& seen : server.Requests()) authorised.push_back(seen.has_header("Authorization"));
    EXPECT_THAT(authorised, ElementsAre(true, true, false, false));

    request = To(server.Url("/1"), 1);
    EXPECT_EQ(Perform(request), CURLE_OK);
    EXPECT_EQ(request->status, 302);
}

TEST_F(Http, WhatMustNotBeSentFailsWithoutRetries) {
    Files::Write(folder / "file", "private");
    server.Redirect("/to-file", "file://" + folder / "file");
    server.Redirect("/to-plain", "http://example.invalid/");
    const std::pair<const char*, std::function<void(CurlEasy&)>> cases[] = {
        {"only http and https", [&](CurlEasy& easy) { easy.uri = "file://" + folder / "file"; }},
        {"only http and https", [&](CurlEasy& easy) { easy.uri = server.Url("/to-file"); }},
        {"not an absolute URI", [](CurlEasy& easy) { easy.uri = "/relative"; }},
        {"plain HTTP", [](CurlEasy& easy) { easy.uri = "http://127.0.0.1.example.invalid/"; }},
        {"plain HTTP", [&](CurlEasy& easy) { easy.uri = server.Url("/to-plain"); }},
        {"line break", [](CurlEasy& easy) { easy.SetHeader("A", "b\r\nC: d"); }},
        {"line break", [](CurlEasy& easy) { easy.SetHeader("A\nC", "d"); }},
        {"line break", [](CurlEasy& easy) { easy.contentType = "a\nC: d"; }},
        {"line break", [](CurlEasy& easy) { easy.method = "GET / HTTP/1.1\r\nC:"; }},
        {"it is no file", [&](CurlEasy& easy) { easy.outputPath = options.contentFolder; }},
        {"it is no file", [](CurlEasy& easy) { easy.outputPath = "/dev/full"; }},
    };
    for (const auto& [reason, spoil] : cases) {
        const Request request = To(server.Url("/never"), 5);
        request->requireHttps = true;
        spoil(*request);
        EXPECT_NE(Perform(request), CURLE_OK) << reason;
        EXPECT_EQ(request->status, 0) << reason;
        EXPECT_EQ(log.TakeErrors(reason), 1) << reason;
    }
    EXPECT_THAT(server.Targets(), ElementsAre("/to-file", "/to-plain"));
}

TEST_F(Http, TheLastHeadDecidesAndABrokenAnswerIsAFailure) {
    const struct {
        const char* reply;
        int status;
        const char* reason;
    } cases[] = {
        {"HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 500 Oh no\r\nA: 1\r\na: 2\r\nContent-Length: 0\r\n\r\n", 500, "Oh no"},
        {"HTTP/1.1 204\r\nA:2\r\n\r\n", 204, ""},
        {"HTTP/1.1 200 OK\r\nA: 2\r\nTransfer-Encoding: chunked\r\n\r\n1\r\nx\r\n0\r\nA: trailer\r\n\r\n", 200, "OK"},
        {"HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nhalf", 0, ""},
        {"HTTP/1.1 100 Continue\r\n\r\n", 0, ""},
        {"HTTP/1.1 abc\r\n\r\n", 0, ""},
        {"nonsense", 0, ""},
        {"", 0, ""},
    };
    RawPeer peer;
    peer.Listen();
    for (const auto& [reply, status, reason] : cases) {
        SCOPED_TRACE(reply);
        const Request request = To(peer.Url());
        request->SetHeader("Connection", "close");
        const auto done = Begin(request);
        Reply(peer, reply);
        EXPECT_EQ(Await(done) == CURLE_OK, status != 0);
        EXPECT_EQ(request->status, status);
        EXPECT_EQ(request->message, reason);
        EXPECT_EQ(request->GetResponseHeader("A"), status ? std::optional<std::string>("2") : std::nullopt);
        log.TakeErrors("Unexpected exception: the answer has no final status");
    }
}

TEST_F(Http, RetriedRangeAppendsOnceAndAFullDiskIsAFailure) {
    RawPeer peer;
    Request request = To(peer.Listen().Url(), 1);
    request->outputPath = folder / "part";
    request->rangeStart = 4;
    Files::Write(request->outputPath, "head");
    const auto done = Begin(request);
    Reply(peer, "HTTP/1.1 206 Partial\r\nContent-Length: 4\r\n\r\nta");
    Reply(peer, "HTTP/1.1 206 Partial\r\nContent-Length: 4\r\n\r\ntail");
    EXPECT_EQ(Await(done), CURLE_OK);
    EXPECT_THAT(peer.Received(), HasSubstr("Range: bytes=4-\r\n"));
    EXPECT_EQ(Files::Read(request->outputPath), "headtail");
    EXPECT_EQ(request->inData, std::nullopt);

    server.Answer("/small", 200, "only the flush fails");
    request = To(server.Url("/small"));
    request->outputPath = folder / "full";
    {
        const ::Test::FileSizeLimit full(4);
        EXPECT_EQ(Perform(request), CURLE_WRITE_ERROR);
    }
    EXPECT_EQ(log.TakeErrors(fmt::format("cannot write '{}': File too large", request->outputPath)), 1);
}

// What a failed download wrote goes, but never what has been put in its place since.
TEST_F(Http, ADiscardedBodyTakesOnlyTheFileThatItWrote) {
    const std::string path = folder / "chosen";
    for (const bool isReplaced : {false, true}) {
        SCOPED_TRACE(isReplaced ? "replaced by a folder" : "left as it was");
        BodySink sink(path, 0);
        sink.Write("part of a body");
        if (isReplaced) {
            std::filesystem::remove(path);
            Files::Write(path + "/inside", "a script's");
        }
        sink.Discard();
        EXPECT_EQ(std::filesystem::exists(path), isReplaced);
        if (isReplaced) EXPECT_EQ(Files::Read(path + "/inside"), "a script's");
        std::filesystem::remove_all(path);
    }
}

TEST_F(Http, StalledPeerTimesOut) {
    RawPeer peer;
    const Request request = To(peer.Listen().Url());
    request->timeout = 30;
    EXPECT_EQ(Perform(request), CURLE_OPERATION_TIMEDOUT);
}

TEST_F(Http, AbortCompletesOnceWhateverTheRequestIsDoing) {
    server.Hold("/held");
    const Request inFlight = To(server.Url("/held"));
    const auto done = Begin(inFlight);
    const Request blocking = To(server.Url("/held", "localhost"), 5);
    const auto returned = blocking->PerformAsync();
    AwaitRequests(2);
    EXPECT_EQ(inFlight->Perform(), AlreadyRunning);
    EXPECT_EQ(log.TakeErrors("Can't preform a running handle again!"), 1);

    for (const Request& request : {inFlight, inFlight, blocking}) request->Abort();
    EXPECT_EQ(Await(done), CURLE_ABORTED_BY_CALLBACK);
    EXPECT_EQ(Await(returned), CURLE_ABORTED_BY_CALLBACK);
    EXPECT_FALSE(inFlight->running || inFlight->Raw() || blocking->Raw());
    EXPECT_EQ(Perform(inFlight), CURLE_ABORTED_BY_CALLBACK);

    // Aborts that race with the worker.
    std::vector<Task<CurlCode>> racing;
    for (int i = 0; i < 40; ++i) {
        const Request request = To(server.Url("/"));
        racing.push_back(Begin(request));
        std::this_thread::sleep_for(std::chrono::microseconds(100 * i));
        request->Abort();
    }
    EXPECT_THAT(Await(WhenAll(racing)), Each(AnyOf(CURLE_OK, CURLE_ABORTED_BY_CALLBACK)));
}

TEST_F(Http, PausedWorkerSendsNothingAndShutdownAbortsWhatWaits) {
    updater->Pause(true);
    const auto first = Begin(To(server.Url("/first")));
    Frames(2);
    EXPECT_EQ(To(server.Url("/blocking"))->Perform(), CURLE_OK);
    EXPECT_THAT(server.Targets(), ElementsAre("/blocking"));
    updater->Pause(false);
    EXPECT_EQ(Await(first), CURLE_OK);

    updater->Pause(true);
    const auto second = Begin(To(server.Url("/second")));
    Await(updater->Shutdown());
    EXPECT_EQ(second.Result(), CURLE_ABORTED_BY_CALLBACK);
    EXPECT_EQ(updater->DefaultMulti(), nullptr);
}

TEST_F(Http, FramesDriveTransfersWithoutAThread) {
    updater->multiThread = false;
    EXPECT_EQ(Perform(To(server.Url("/"))), CURLE_OK);

    SceneObject::Create("Another").AddComponent<CurlMultiUpdater>().DestroyNow();
    EXPECT_EQ(log.TakeErrors("Only one CurlMultiUpdater instance is allowed"), 1);
    EXPECT_EQ(CurlMultiUpdater::Instance(), updater.Get());
}

TEST_F(Http, DebugDumpShowsEverythingButSecrets) {
    server.Answer("/in", 200, R"({"token": {"token":"s1", "open_id":"visible"}, "code": 92929292, "password":"s3\"s3)",
                  {{"Set-Cookie", "s4"}});
    const Request request = To(server.Url("/in?access_token=s5&sms_code=s2&page=2"));
    request->debug = true;
    request->outData =
        R"({"client_secret" : "s6", "tokens": [["s7]"], "s8"], "verifyCode": "s2", "pwd": "s2", "name": "hero"})";
    request->SetHeader("Authorization", "Token s9");
    ASSERT_EQ(Perform(request), CURLE_OK);

    const std::string dump = log.Lines().back();
    for (const char* shown : {"[GET] http://", "page=2", "[HTTP/1.1 200 OK]", "-- Request Headers --",
                              "[Authorization] ***", "\"hero\"", "-- Response Body -- [ 83 ]", "\"visible\""})
        EXPECT_THAT(dump, HasSubstr(shown));
    EXPECT_THAT(dump, Not(ContainsRegex("s[1-9]|92929292")));
}

class Https : public Http {
protected:
    void SetUp() override {
        Author("Resources/cacert.txt", Files::Read(certificates.authority));
        Restart();
    }

    const ::Test::Certificates certificates;
};

TEST_F(Https, SpeaksHttp2WithAnIndependentServerAndRefusesWrongCertificates) {
    Files::Write(folder / "site/page.html", "over h2");
    const std::string port = std::to_string(RawPeer().Port());
    const ::Test::Process h2({"/usr/sbin/nghttpd", "--address=127.0.0.1", "--htdocs=" + folder / "site", port,
                              certificates.key, certificates.certificate});
    const auto page = [&](std::string_view host) { return To(fmt::format("https://{}:{}/page.html", host, port)); };

    Request request;
    while (Perform(request = page("localhost")) == CURLE_COULDNT_CONNECT) ASSERT_EQ(h2.Output(), "");
    EXPECT_THAT(std::tie(request->httpVersion, request->status, request->message, request->inData),
                FieldsAre("HTTP/2", 200, "", "over h2"));
    EXPECT_EQ(request->GetResponseHeader("Content-Length"), "7");
    EXPECT_EQ(Perform(page("127.0.0.1")), CURLE_PEER_FAILED_VERIFICATION);

    // The installed bundle stays, even when it no longer is the packaged one.
    Files::Write(Files::Join(Folders::Persistent(), "cacert"), Files::Read(::Test::Certificates().authority));
    Restart();
    EXPECT_EQ(Perform(page("localhost")), CURLE_PEER_FAILED_VERIFICATION);
}

TEST_F(Https, AFileInThePlaceOfItsFolderGivesWayToTheBundle) {
    const std::string shared = Folders::Persistent();
    std::filesystem::remove_all(shared);
    Files::Write(shared, "");
    Restart();
    EXPECT_EQ(log.TakeErrors(fmt::format("'{}' is damaged: it should be a folder", shared)), 1);
    EXPECT_EQ(Files::Read(Files::Join(shared, "cacert")), Files::Read(certificates.authority));
}

TEST_F(Https, RedirectToPlainHttpDropsTheCredentials) {
    httplib::SSLServer secure(certificates.certificate.c_str(), certificates.key.c_str());
    secure.set_keep_alive_max_count(1);
    secure.Get("/", [&](const httplib::Request& seen, httplib::Response& response) {
        response.set_redirect(server.Url("/" + seen.get_header_value("Authorization"), "localhost"));
    });
    const Request request = To(fmt::format("https://localhost:{}/", secure.bind_to_any_port("127.0.0.1")), 1);
    const std::jthread listening([&] { secure.listen_after_bind(); });
    request->SetHeader("Authorization", "sent");
    EXPECT_EQ(Perform(request), CURLE_OK);
    secure.stop();
    ASSERT_THAT(server.Targets(), ElementsAre("/sent"));
    EXPECT_FALSE(server.Requests()[0].has_header("Authorization"));
}

class Fetcher : public Http {
protected:
    void SetUp() override {
        Restart();
        fetcher = SceneObject::Create("Fetcher").AddComponent<RemoteFetcher>();
        fetcher->m_maxRetryCount = 0;
        server.Answer("/good", 200, "data");
        server.Answer("/broken", 503);
        server.Hold("/held");
    }

    Task<FetchResult> Fetch(std::vector<std::string> paths) {
        for (std::string& path : paths) path = server.Url(path);
        return fetcher->StartFetch(paths);
    }

    Handle<RemoteFetcher> fetcher;
};

TEST_F(Fetcher, FallsBackFromUrlToUrl) {
    const struct {
        std::vector<std::string> paths;
        bool pastNotFound;
        FetchResult result;
        std::size_t tries;
    } cases[] = {
        {{"/broken", "/good", "/good"}, false, FetchResult::Succeed, 2},
        {{"/missing", "/good"}, false, FetchResult::NotFound, 1},
        {{"/missing", "/good"}, true, FetchResult::Succeed, 2},
        {{"/missing", "/broken"}, true, FetchResult::Error, 2},
        {{}, false, FetchResult::Unknown, 0},
    };
    for (const auto& [paths, pastNotFound, result, tries] : cases) {
        const std::size_t before = server.Targets().size();
        fetcher->m_continueWhenNotFound = pastNotFound;
        EXPECT_EQ(Await(Fetch(paths)), result);
        EXPECT_EQ(server.Targets().size() - before, tries);
        EXPECT_EQ(fetcher->Data(), result == FetchResult::Succeed ? std::optional<Bytes>("data") : std::nullopt);
        EXPECT_FALSE(fetcher->IsWorking());
    }
    EXPECT_EQ(log.TakeErrors("Remote fetch failed: " + server.Url("/broken")), 2);

    fetcher->m_requireHttps = true;
    EXPECT_EQ(Await(fetcher->StartFetch({"http://example.invalid/", server.Url("/good"), ""})), FetchResult::Succeed);
    EXPECT_EQ(log.TakeErrors("example.invalid"), 2);
}

TEST_F(Fetcher, QueriesGoIntoTheUrlOfAGetAndTheHeadersOfAPost) {
    const ValueMap queries{{"b", 1}, {"a", "x&y"}};
    Await(fetcher->StartFetch(server.Url("/good"), queries));
    Await(fetcher->StartFetch(server.Url("/good"), queries, "POST", "body"));
    Await(fetcher->StartFetch({server.Url("/broken?v=2"), server.Url("/good")}, queries));
    ASSERT_THAT(server.Targets(), ElementsAre("/good?b=1&a=x&y", "/good", "/broken?v=2&b=1&a=x&y", "/good?b=1&a=x&y"));
    EXPECT_EQ(server.Requests()[1].get_header_value("a"), "x&y");
    EXPECT_EQ(server.Requests()[1].body, "body");
    EXPECT_EQ(server.Requests()[2].get_param_value("v"), "2");
    EXPECT_EQ(log.TakeErrors("Remote fetch failed: " + server.Url("/broken?v=2&b=1")), 1);
}

TEST_F(Fetcher, DownloadsIntoAFileAndReportsProgress) {
    const Bytes large = Pattern(3'000'000);
    server.Answer("/large", 200, large);
    std::vector<std::int64_t> reported;
    fetcher->OnDownloadProgress.Add([&](RemoteFetcher& self) { reported.push_back(self.DownloadedBytes()); });
    fetcher->m_outputPath = folder / "cache/large";
    Files::Write(fetcher->m_outputPath, Pattern(4'000'000));

    EXPECT_EQ(Await(Fetch({"/large"})), FetchResult::Succeed);
    EXPECT_TRUE(Files::Read(fetcher->m_outputPath) == large);
    EXPECT_EQ(fetcher->Data(), std::nullopt);
    ASSERT_THAT(reported, SizeIs(Gt(1)));
    EXPECT_EQ(reported.back(), std::ssize(large));
    EXPECT_EQ(fetcher->TotalBytesToDownload(), std::ssize(large));
}

// A script may download to a place of its own choosing. What stands there that is no file is refused at once, with the
// place and the reason, and the script goes on.
TEST_F(Fetcher, ADownloadToAPlaceThatHoldsNoFileFailsAtOnceAndSaysWhy) {
    const std::string place = folder / "chosen";
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"a named pipe", [&] { ASSERT_EQ(::mkfifo(place.c_str(), 0666), 0); }},
        {"a link to a folder",
         [&] {
             Files::CreateFolders(folder / "folder");
             std::filesystem::create_symlink(folder / "folder", place);
         }},
    };
    fetcher->m_outputPath = place;
    fetcher->m_maxRetryCount = 5;
    for (const auto& [name, lay] : cases) {
        SCOPED_TRACE(name);
        std::filesystem::remove(place);
        lay();
        EXPECT_EQ(Await(Fetch({"/good"})), FetchResult::Error);
        EXPECT_EQ(log.TakeErrors(fmt::format("cannot open '{}': it is no file, and is not in the data folder", place)),
                  1);
        EXPECT_EQ(log.TakeErrors("Remote fetch failed"), 1);
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(place)));
    }
    EXPECT_THAT(server.Targets(), IsEmpty());
    std::filesystem::remove(place);
    EXPECT_EQ(Await(Fetch({"/good"})), FetchResult::Succeed);
    EXPECT_EQ(Files::Read(place), "data");
}

TEST_F(Fetcher, ABodyLongerThanExpectedEndsItsUrlAtOnceAndLeavesNoFile) {
    constexpr std::int64_t Expected = 100'000;
    const ::Test::EndlessServer endless(256 << 20);
    server.Answer("/exact", 200, Pattern(Expected));
    server.Answer("/longer", 200, Pattern(Expected + 1));
    const struct {
        std::vector<std::string> urls;
        FetchResult result;
        std::optional<Bytes> file;
    } cases[] = {
        {{endless.Url("/a"), server.Url("/exact")}, FetchResult::Succeed, Pattern(Expected)},
        {{endless.Url("/b")}, FetchResult::Error, std::nullopt},
        {{server.Url("/longer")}, FetchResult::Error, std::nullopt},
    };
    fetcher->m_outputPath = folder / "cache/archive";
    fetcher->m_expectedLength = Expected;
    fetcher->m_maxRetryCount = 3;
    for (const auto& [urls, result, file] : cases) {
        SCOPED_TRACE(urls[0]);
        Files::Write(fetcher->m_outputPath, "an earlier download");
        EXPECT_EQ(Await(fetcher->StartFetch(urls)), result);
        const std::string& path = fetcher->m_outputPath;
        EXPECT_TRUE((Files::Exists(path) ? std::optional(Files::Read(path)) : std::nullopt) == file);
        EXPECT_EQ(log.TakeErrors(fmt::format("The answer from {} is longer than the 100000 bytes allowed", urls[0])),
                  1);
        EXPECT_EQ(log.TakeErrors("Remote fetch failed: " + urls[0]), 1);
    }
    EXPECT_EQ(endless.Requests(), 2);
    EXPECT_LT(endless.SentBytes(), 32u << 20);
    EXPECT_THAT(server.Targets(), ElementsAre("/exact", "/longer"));
}

TEST_F(Fetcher, NoLineShowsTheUserOrThePasswordOfAUrl) {
    const RawPeer refusing;
    const auto withUserInfo = [](std::string url) { return url.insert(url.find("//") + 2, "hero:s3cret@"); };
    server.Redirect("/away", withUserInfo(refusing.Url("/there")));
    const struct {
        std::string url;
        const char* shown;
    } cases[] = {
        {withUserInfo(server.Url("/broken")), "Remote fetch failed: http://***@127.0.0.1:"},
        {server.Url("/away"), "Failed to request: http://***@127.0.0.1:"},
        {"http://hero:s3cret@127.0.0.1:99999/", "'http://***@127.0.0.1:99999/' is not an absolute URI"},
    };
    fetcher->m_maxRetryCount = 1;
    for (const auto& [url, shown] : cases) {
        SCOPED_TRACE(url);
        EXPECT_EQ(Await(fetcher->StartFetch(url)), FetchResult::Error);
        const std::vector<std::string> lines = log.Lines();
        EXPECT_THAT(lines, Contains(HasSubstr(shown)));
        EXPECT_THAT(lines, Each(Not(AnyOf(HasSubstr("s3cret"), HasSubstr("hero")))));
        log.TakeErrors("");
    }
}

TEST_F(Fetcher, OnlyACancelledTryIsFollowedByTheNextUrl) {
    auto fetch = Fetch({"/held", "/good"});
    AwaitRequests(1);
    fetcher->CancelRequest();
    EXPECT_EQ(Await(fetch), FetchResult::Succeed);
    EXPECT_EQ(log.Take("Remote fetch aborted: " + server.Url("/held")), 1);

    const auto replaced = Fetch({"/held", "/never"});
    AwaitRequests(3);
    fetch = Fetch({"/held", "/never"});
    EXPECT_EQ(Await(replaced), FetchResult::Unknown);
    AwaitRequests(4);
    EXPECT_TRUE(fetcher->IsWorking());
    fetcher->DestroyNow();
    EXPECT_EQ(Await(fetch), FetchResult::Unknown);

    fetcher = SceneObject::Create("Second").AddComponent<RemoteFetcher>();
    fetch = Fetch({"/held", "/never"});
    AwaitRequests(5);
    updater->DestroyNow();
    SceneObject::Create("Successor").AddComponent<CurlMultiUpdater>();
    EXPECT_EQ(Await(fetch), FetchResult::Unknown);
    EXPECT_THAT(server.Targets(), Not(Contains("/never")));
}

} // namespace
