#pragma once

#include "engine/base/async/Task.h"
#include "engine/base/io/Bytes.h"
#include "engine/scene/Component.h"

namespace CurlQuarn {
class CurlEasy;
} // namespace CurlQuarn

namespace VEXA::Network {

enum class FetchResult { Unknown, Succeed, NotFound, Error };

/// Downloads one resource from a list of alternative URLs: one request for each, with its own retries, until one
/// succeeds. Set the fields, then start a fetch. A new fetch ends the one that is running.
class RemoteFetcher final : public Engine::Component {
public:
    static constexpr int DefaultTimeout = 30000;
    static constexpr int DefaultRetryCount = 5;

    Engine::Event<RemoteFetcher&> OnDownloadProgress;

    /// Milliseconds to wait for a connection; whole seconds count.
    int m_timeout = DefaultTimeout;
    int m_maxRetryCount = DefaultRetryCount;

    /// For URLs that stand in for one another: a 404 goes on with the next, where it would otherwise end the fetch.
    bool m_continueWhenNotFound = false;

    /// Takes the body in place of `Data`.
    std::string m_outputPath;

    /// The body's length, when the caller knows it: a try that brings more fails at once, and keeps nothing of it.
    /// 0 when it is not known.
    std::int64_t m_expectedLength = 0;

    /// For what must come from whom the URL names: a URL or a redirect that uses plain HTTP fails, unless it is a
    /// loopback address.
    bool m_requireHttps = false;

    /// `queries` go into the URL of a "GET", unescaped and after "&" where the URL holds a "?" already, and into the
    /// headers of a "POST".
    /// The result is `Unknown` when every try was aborted, and otherwise that of the last URL that answered or failed.
    Engine::Task<FetchResult> StartFetch(std::vector<std::string> urls, Engine::ValueMap queries = {},
                                         std::string method = "GET", std::optional<Engine::Bytes> data = {});
    Engine::Task<FetchResult> StartFetch(std::string url, Engine::ValueMap queries = {}, std::string method = "GET",
                                         std::optional<Engine::Bytes> data = {});

    /// Gives the current URL up; the fetch goes on with the next.
    void CancelRequest();

    /// Back to the defaults, without listeners and without data.
    void Reset();

    bool IsWorking() const { return m_isWorking; }

    /// The body of a successful fetch that was kept in memory.
    const std::optional<Engine::Bytes>& Data() const { return m_data; }
    const std::optional<std::string>& Text() const { return m_data; }

    /// Of the current or last request. The total is -1 while the server has announced none.
    std::int64_t DownloadedBytes() const;
    std::int64_t TotalBytesToDownload() const;

    static void Describe(Engine::Type<RemoteFetcher>& type);

private:
    using Request = std::shared_ptr<CurlQuarn::CurlEasy>;

    void TearDown() override;

    Request MakeRequest(const std::string& url, const Engine::ValueMap& queries, const std::string& method);

    /// Updates `result`, and returns whether the next URL is to be tried.
    bool Judge(const std::string& url, int code, CurlQuarn::CurlEasy& request, FetchResult& result);

    Request m_easy;
    std::optional<Engine::Bytes> m_data;
    bool m_isWorking = false;
    unsigned m_fetchNumber = 0;
};

} // namespace VEXA::Network
