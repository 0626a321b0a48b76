#pragma once

#include "engine/base/async/MainThread.h"
#include "net/http/BodySink.h"
#include "net/http/HeaderDict.h"
#include "net/http/curl/CurlDecoder.h"
#include "net/http/curl/CurlLibrary.h"
#include "net/http/curl/CurlSlist.h"

#include <atomic>
#include <stop_token>

namespace CurlQuarn {

class CurlMulti;

/// One HTTP(S) request, with its own retries and redirects.
///
/// Make it with `std::make_shared` on the main thread, set its fields, and perform it. While it is `running`, the
/// fields belong to the thread that performs it, except the two atomic ones. An HTTP status is no failure: the
/// request completes with `CURLE_OK`. A request that cannot be sent at all (a refused address or header, an output
/// file that cannot be opened) fails at once, as no retry would help it.
class CurlEasy final : public std::enable_shared_from_this<CurlEasy> {
public:
    using PerformCallback = std::function<void(CurlCode, CurlEasy&)>;
    using ProgressCallback = std::function<void(std::int64_t dltotal, std::int64_t dlnow, std::int64_t ultotal,
                                                std::int64_t ulnow, CurlEasy&)>;

    /// Takes `handle` over, or makes one.
    explicit CurlEasy(CURL* handle = nullptr);

    // What to send.

    /// http or https. A followed redirect leaves its target here.
    std::string uri;

    /// A "GET" with a body leaves as a "POST".
    std::string method = "GET";
    std::string contentType = "application/text";
    std::optional<HeaderDict> userHeader;
    std::optional<Engine::Bytes> outData;

    /// Takes the body in place of `inData`. A ranged request appends to the file, any other replaces it.
    std::string outputPath;
    std::int64_t rangeStart = 0;
    std::int64_t rangeEnd = 0;

    /// Refuses plain HTTP to anywhere but a loopback address, for `uri` and for every redirect.
    /// Certificates and host names are verified in any case.
    bool requireHttps = false;

    int timeout = 0;           ///< milliseconds for a whole attempt; 0 is no limit
    int connectionTimeout = 5; ///< seconds
    int maxRetryCount = 5;     ///< each failed attempt and each followed redirect uses one up
    int retryInterval = 1;     ///< seconds
    int lowSpeedLimit = 100;   ///< an attempt fails when it moves fewer bytes a second than this...
    int lowSpeedTimeout = 10;  ///< ...for this many seconds
    int outSpeedLimit = 0;     ///< bytes a second; 0 is no limit
    int inSpeedLimit = 0;

    /// Body bytes that an attempt may bring; 0 is no limit. A longer body, or a longer announced one, fails the request
    /// at once with `CURLE_FILESIZE_EXCEEDED`, as another attempt would bring the same, and what arrived is discarded.
    std::int64_t maxReceivedLength = 0;
    bool disableExpect = true;
    bool followRedirect = true;

    /// Both run on the main thread, the progress reports first. The first is taken out when it is called.
    PerformCallback performCallback;
    ProgressCallback progressCallback;

    /// Adds the headers and bodies to the dump, with their secrets masked.
    bool debug = false;
    std::shared_ptr<const CurlDecoder> decoder;

    // What came of the last attempt.

    int status = 0;
    std::string message;
    std::string httpVersion;
    std::optional<HeaderDict> inHeader;
    std::optional<Engine::Bytes> inData;

    /// The headers as they were sent; collected only with `debug`.
    std::optional<HeaderDict> outHeader;

    std::atomic<std::int64_t> recievedDataLength = 0;

    /// From the start of a perform until its completion has been delivered.
    std::atomic<bool> running = false;

    /// Bytes are text as they are.
    std::optional<std::string>& outText() { return outData; }
    std::optional<std::string>& inText() { return inData; }

    /// The announced lengths of the bodies, or -1.
    std::int64_t outDataLength() const { return AnnouncedLength(CURLINFO_CONTENT_LENGTH_UPLOAD_T); }
    std::int64_t inDataLength() const { return AnnouncedLength(CURLINFO_CONTENT_LENGTH_DOWNLOAD_T); }

    void SetHeader(std::string_view key, std::string_view value);
    std::optional<std::string> GetRequestHeader(std::string_view key) const;
    std::optional<std::string> GetResponseHeader(std::string_view key) const;
    const std::optional<HeaderDict>& GetAllRequestHeaders() const { return userHeader; }
    const std::optional<HeaderDict>& GetAllResponseHeaders() const { return inHeader; }

    /// Blocks the calling thread, and does not call `performCallback`.
    CurlCode Perform();
    Engine::Task<CurlCode> PerformAsync();

    /// Hands the request to the worker. A multi handle that has been cleaned up completes it as aborted.
    void MultiPerform(CurlMulti& multi);

    /// Ends the request for good. It completes with `CURLE_ABORTED_BY_CALLBACK`, unless it already has.
    void Abort();
    void Dispose() { Abort(); }

    /// Logs the last attempt.
    void Dump() const;

    // The handle itself, which is none after an abort.

    CURL* Raw() const { return m_handle.get(); }
    void Reset();

    /// A request with default fields over a copy of the handle.
    std::shared_ptr<CurlEasy> Duplicate() const;

    template <class T>
    CurlCode SetOpt(CURLoption option, const T& value) {
        static_assert(sizeof(long) == sizeof(curl_off_t), "one kind of integer serves every option");
        if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
            return curl_easy_setopt(Raw(), option, static_cast<long>(value));
        else if constexpr (std::is_same_v<T, std::string>) return curl_easy_setopt(Raw(), option, value.c_str());
        else return curl_easy_setopt(Raw(), option, value);
    }

    CurlCode GetInfo(CURLINFO info, double& value) const;
    CurlCode GetInfo(CURLINFO info, std::int64_t& value) const;
    CurlCode GetInfo(CURLINFO info, std::optional<std::string>& value) const;
    CurlCode GetInfo(CURLINFO info, CurlSlist& value) const;

    std::optional<std::string> Escape(std::string_view text) const;
    std::optional<std::string> Unescape(std::string_view text) const;

private:
    friend class CurlMulti;
    struct Callbacks;

    bool Begin();
    CurlCode PerformAttempts();

    /// Sets every option of the next attempt.
    CurlCode Prepare();
    void PrepareAddress();
    void PrepareHeaders();
    void PrepareMethodAndBody();
    void PrepareOutput();
    void PrepareReports();
    void PrepareLimits();

    /// True when another attempt is to follow. An answer that cannot be read or stored changes `code`.
    bool Judge(CurlCode& code);
    CurlCode TakeAnswer();
    bool TakeRedirect();
    void RefuseTooLong();

    /// Takes the caller's reference along to the main thread, where alone the callbacks may be let go of.
    static void Complete(std::shared_ptr<CurlEasy> request, CurlCode code);
    void ReleaseHandle();

    std::int64_t AnnouncedLength(CURLINFO info) const;
    static void LogUnexpected(const std::exception& failure);

    const Engine::Scheduler m_dispatcher = Engine::MainThread::GetScheduler();
    const std::string m_certificateBundle = CurlLibrary::SetUp().CertificateBundle();
    CurlSlist m_headerList;
    std::unique_ptr<CURL, void (*)(CURL*)> m_handle;
    std::stop_source m_abort;

    // Guarded by the worker lock.
    CurlMulti* m_multi = nullptr;
    bool m_isBlocking = false;

    int m_retriesLeft = 0;
    bool m_isTooLong = false;
    std::optional<std::uintmax_t> m_lengthBeforeRange;
    std::size_t m_readPosition = 0;
    std::string m_receivedHead;
    std::optional<BodySink> m_body;
};

} // namespace CurlQuarn
