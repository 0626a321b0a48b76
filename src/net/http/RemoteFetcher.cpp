/*
 * Tries a list of URLs in turn on the shared HTTP worker and hands back one result. StartFetch has
 * MakeRequest build the request for a URL, waits for it in Perform, and lets Judge turn its code
 * and status into the result and the choice to go on. m_easy is the request that cancelling and
 * the byte counts refer to. m_fetchNumber grows with each fetch, so a fetch that wakes to another
 * number knows that it was replaced and leaves m_data and m_isWorking to its successor.
 */
#include "net/http/RemoteFetcher.h"

#include "core/log/LogTool.h"
#include "core/time/AsyncBehaviour.h"
#include "engine/base/types/Type.h"
#include "net/http/Secrets.h"
#include "net/http/Uri.h"
#include "net/http/curl/CurlEasy.h"
#include "net/http/curl/CurlMulti.h"
#include "net/http/curl/CurlMultiUpdater.h"

namespace VEXA::Network {
namespace {

using namespace CurlQuarn;
using namespace Engine;
using Debug::LogTool;

constexpr int NotFoundStatus = 404;

/// After a URL that holds a query already the entries go on with "&": a second "?" would become part of a value.
std::string WithQuery(const std::string& url, std::string_view query) {
    if (query.empty() || url.find('?') == std::string::npos) return url + std::string(query);
    return fmt::format("{}&{}", url, query.substr(1));
}

// Turns the completion callback into something to await. The request is taken by value, so it
// lives until the wait ends even if CancelRequest has let go of m_easy meanwhile. The outcome is
// shared with the callback for the same reason: neither side depends on the other's lifetime.
Task<CurlCode> Perform(std::shared_ptr<CurlEasy> request, CurlMulti& multi) {
    const auto outcome = std::make_shared<std::optional<CurlCode>>();
    // Set before the request starts, so that no completion can be missed.
    request->performCallback = [outcome](CurlCode code, CurlEasy&) { *outcome = code; };
    request->MultiPerform(multi);
    co_await Utility::AsyncBehaviour::Until([outcome] { return outcome->has_value(); });
    co_return **outcome;
}

} // namespace

ENGINE_REGISTER_ENUM(FetchResult, Unknown, Succeed, NotFound, Error);
ENGINE_REGISTER(RemoteFetcher);

// StartFetch is overloaded, so the two aliases pick which member each script signature is bound
// to.
void RemoteFetcher::Describe(Type<RemoteFetcher>& type) {
    using Body = std::optional<Bytes>;
    using FetchOne = Task<FetchResult> (RemoteFetcher::*)(std::string, ValueMap, std::string, Body);
    using FetchAny = Task<FetchResult> (RemoteFetcher::*)(std::vector<std::string>, ValueMap, std::string, Body);
    type.Base<Component>()
        .Field("m_timeout", &RemoteFetcher::m_timeout)
        .Field("m_maxRetryCount", &RemoteFetcher::m_maxRetryCount)
        .Field("m_continueWhenNotFound", &RemoteFetcher::m_continueWhenNotFound)
        .Field("m_outputPath", &RemoteFetcher::m_outputPath)
        .Field("m_expectedLength", &RemoteFetcher::m_expectedLength)
        .Field("m_requireHttps", &RemoteFetcher::m_requireHttps)
        .Property("OnDownloadProgress", &RemoteFetcher::OnDownloadProgress)
        .Property("IsWorking", &RemoteFetcher::IsWorking)
        .Property("Data", &RemoteFetcher::Data)
        .Property("Text", &RemoteFetcher::Text)
        .Property("DownloadedBytes", &RemoteFetcher::DownloadedBytes)
        .Property("TotalBytesToDownload", &RemoteFetcher::TotalBytesToDownload)
        .Method("StartFetch(url, queries, method = 'GET', data)", FetchOne(&RemoteFetcher::StartFetch))
        .Method("StartFetch(urls, queries, method = 'GET', data)", FetchAny(&RemoteFetcher::StartFetch))
        .Method("CancelRequest()", &RemoteFetcher::CancelRequest)
        .Method("Reset()", &RemoteFetcher::Reset);
}

Task<FetchResult> RemoteFetcher::StartFetch(std::string url, ValueMap queries, std::string method,
                                            std::optional<Bytes> data) {
    return StartFetch(std::vector{std::move(url)}, std::move(queries), std::move(method), std::move(data));
}

Task<FetchResult> RemoteFetcher::StartFetch(std::vector<std::string> urls, ValueMap queries, std::string method,
                                            std::optional<Bytes> data) {
    // From here on an older fetch that is still waiting counts as replaced.
    const unsigned number = ++m_fetchNumber;
    m_isWorking = true;
    m_data.reset();
    FetchResult result = FetchResult::Unknown;
    try {
        const CurlMultiUpdater* updater = CurlMultiUpdater::Instance();
        const std::shared_ptr<CurlMulti> multi = updater ? updater->DefaultMulti() : nullptr;
        // An empty list needs no worker: the loop below does not run, and the result stays
        // Unknown.
        if (!multi && !urls.empty()) throw Error("nothing can be fetched while there is no HTTP worker");

        // Only GET puts the queries into the URL; MakeRequest makes headers of them for POST, and
        // other methods leave them unused.
        const std::string query = method == "GET" ? PlainQuery(queries, std::mem_fn(&Value::ToString)) : "";
        for (const std::string& base : urls) {
            // Checked again for each URL, because the component, the worker or the fetch's turn
            // may have ended during the wait.
            if (!IsAlive() || !multi->IsOpen() || number != m_fetchNumber) break;
            const std::string url = WithQuery(base, query);
            const Request request = MakeRequest(url, queries, method);
            // Not moved, since the request for the next URL needs the body too.
            request->outData = data;
            const CurlCode code = co_await Perform(request, *multi);
            if (number == m_fetchNumber) OnDownloadProgress.Raise(*this);
            // The number is compared anew, as a progress listener may just have started another
            // fetch. A replaced fetch is judged as aborted whatever its code, so it cannot
            // overwrite m_data, and the check at the top of the loop then ends it.
            if (!Judge(url, number == m_fetchNumber ? code : CURLE_ABORTED_BY_CALLBACK, *request, result)) break;
        }
    } catch (const std::exception& failure) {
        // The caller sees no exception, only the result reached so far, which is Unknown if no URL
        // was judged.
        LogTool::LogError("Http", failure);
    }
    // When fetch 2 replaces fetch 1, fetch 1 ends with number 1 against 2 and must not clear the
    // flag that fetch 2 has set.
    if (number == m_fetchNumber) m_isWorking = false;
    co_return result;
}

RemoteFetcher::Request RemoteFetcher::MakeRequest(const std::string& url, const ValueMap& queries,
                                                  const std::string& method) {
    // One request at a time: the one before is aborted before m_easy is replaced.
    CancelRequest();
    m_easy = std::make_shared<CurlEasy>();
    m_easy->uri = url;
    m_easy->method = method;
    // Whole division: 30000 gives 30, and 1999 gives 1.
    m_easy->connectionTimeout = m_timeout / 1000;
    m_easy->maxRetryCount = m_maxRetryCount;
    m_easy->outputPath = m_outputPath;
    m_easy->maxReceivedLength = m_expectedLength;
    m_easy->requireHttps = m_requireHttps;
    if (method == "POST")
        for (const auto& [key, value] : queries) m_easy->SetHeader(key, value.ToString());

    using Count = std::int64_t;
    // The pair starts at -1, which no count equals, so even a first report of 0 and 0 reaches the
    // listeners. After that only a change in either count does.
    m_easy->progressCallback = [self = Handle<RemoteFetcher>(this), reported = std::pair<Count, Count>(-1, -1)](
                                   Count, Count received, Count, Count sent, CurlEasy&) mutable {
        if (!self || self->OnDownloadProgress.IsEmpty() || reported == std::pair(received, sent)) return;
        reported = {received, sent};
        self->OnDownloadProgress.Raise(*self);
    };
    return m_easy;
}

bool RemoteFetcher::Judge(const std::string& url, CurlCode code, CurlEasy& request, FetchResult& result) {
    // The result stays untouched, so if the first URL failed and the second was aborted, the fetch
    // still ends as Error.
    if (code == CURLE_ABORTED_BY_CALLBACK) {
        LogTool::LogInfo("Http", "Remote fetch aborted: {}", Secrets::Masked(url));
        return true;
    }
    // Both are needed: a transfer can break off after a status of 200. Whole division lets 200 to
    // 299 through.
    if (code == CURLE_OK && request.status / 100 == 2) {
        result = FetchResult::Succeed;
        m_data = std::move(request.inData);
        return false;
    }
    if (request.status == NotFoundStatus) {
        result = FetchResult::NotFound;
        return m_continueWhenNotFound;
    }
    result = FetchResult::Error;
    LogTool::LogError("Network", "Remote fetch failed: {}", Secrets::Masked(url));
    return true;
}

void RemoteFetcher::CancelRequest() {
    // m_easy is emptied before Abort runs, so code that Abort may call back finds no current
    // request and cannot abort it twice.
    if (m_easy) std::exchange(m_easy, nullptr)->Abort();
}

void RemoteFetcher::TearDown() {
    Component::TearDown();
    CancelRequest();
    OnDownloadProgress.Clear();
}

// The request and the fetch number stay as they are, so the byte counts still tell of the last
// request.
void RemoteFetcher::Reset() {
    OnDownloadProgress.Clear();
    m_timeout = DefaultTimeout;
    m_maxRetryCount = DefaultRetryCount;
    m_continueWhenNotFound = false;
    m_outputPath.clear();
    m_expectedLength = 0;
    m_requireHttps = false;
    m_data.reset();
    m_isWorking = false;
}

std::int64_t RemoteFetcher::DownloadedBytes() const {
    return m_easy ? m_easy->recievedDataLength.load() : 0;
}

std::int64_t RemoteFetcher::TotalBytesToDownload() const {
    return m_easy ? m_easy->inDataLength() : 0;
}

} // namespace VEXA::Network
