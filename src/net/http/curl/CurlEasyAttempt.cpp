// One attempt of a request: its options, what libcurl calls back meanwhile, and the judging of its outcome.

#include "core/util/Text.h"
#include "engine/base/Error.h"
#include "net/http/Ascii.h"
#include "net/http/ResponseHead.h"
#include "net/http/Secrets.h"
#include "net/http/Uri.h"
#include "net/http/curl/CurlEasy.h"
#include "net/http/curl/CurlLog.h"

#include <limits>

namespace CurlQuarn {
namespace {

using namespace Engine;
using namespace VEXA::Network;
using VEXA::Utility::Text::Trim;

// libcurl reads once for each transfer and step, so the buffer bounds the speed of a large download.
constexpr long FileReadBufferSize = 512 * 1024;

void LogFailedAttempt(std::string_view uri, CurlCode code) {
    CurlLog::LogWarning(fmt::format("Failed to request: {}, reason: {}", Secrets::Masked(uri), NameOf(code)));
}

std::optional<std::string> RangeText(std::int64_t start, std::int64_t end) {
    if (start > 0 && end == 0) return fmt::format("{}-", start);
    if (start > 0 || end > 0) return fmt::format("{}-{}", start, end);
    return std::nullopt;
}

bool KeepsCredentials(const Uri& from, const Uri& to) {
    return from.host == to.host && (from.scheme == "http" || to.scheme == "https");
}

} // namespace

struct CurlEasy::Callbacks {
    /// No exception may cross libcurl's frames. Returning less than was offered fails the attempt.
    template <class Work>
    static std::size_t Consume(std::size_t count, Work work) {
        try {
            work();
            return count;
        } catch (const std::exception& failure) {
            LogUnexpected(failure);
            return 0;
        }
    }

    static std::size_t Header(char* data, std::size_t size, std::size_t count, void* user) {
        return Consume(size * count, [&] { static_cast<CurlEasy*>(user)->m_receivedHead.append(data, size * count); });
    }

    static std::size_t Write(char* data, std::size_t size, std::size_t count, void* user) {
        auto& request = *static_cast<CurlEasy*>(user);
        const std::int64_t limit = request.maxReceivedLength;
        if (limit > 0 && request.recievedDataLength + static_cast<std::int64_t>(size * count) > limit) {
            request.m_isTooLong = true;
            return 0;
        }
        return Consume(size * count, [&] {
            request.m_body->Write({data, size * count});
            request.recievedDataLength += static_cast<std::int64_t>(size * count);
        });
    }

    static std::size_t Read(char* buffer, std::size_t size, std::size_t count, void* user) {
        auto& request = *static_cast<CurlEasy*>(user);
        if (!request.outData) return 0;
        const std::size_t copied = request.outData->copy(buffer, size * count, request.m_readPosition);
        request.m_readPosition += copied;
        return copied;
    }

    static int Debug(CURL*, curl_infotype kind, char* data, std::size_t size, void* user) {
        if (kind != CURLINFO_HEADER_OUT) return 0;
        std::optional<HeaderDict>& sent = static_cast<CurlEasy*>(user)->outHeader;
        Consume(size, [&] {
            std::string_view rest(data, size);
            Ascii::TakeUntil(rest, '\n');
            while (!rest.empty()) {
                const std::string_view line = Trim(Ascii::TakeUntil(rest, '\n'));
                if (line.empty()) continue;
                if (!sent) sent.emplace();
                if (!sent->SetLine(line)) CurlLog::LogWarning(fmt::format("Invalid header: {}", line));
            }
        });
        return 0;
    }

    static int Progress(void* user, curl_off_t dltotal, curl_off_t dlnow, curl_off_t ultotal, curl_off_t ulnow) {
        auto& request = *static_cast<CurlEasy*>(user);
        const auto report = [=, weak = request.weak_from_this()] {
            const auto alive = weak.lock();
            if (alive && alive->progressCallback) alive->progressCallback(dltotal, dlnow, ultotal, ulnow, *alive);
        };
        if (request.progressCallback) Contained([&] { request.m_dispatcher.Post(report); });
        return request.m_abort.stop_requested();
    }
};

CurlCode CurlEasy::Prepare() {
    status = 0;
    message.clear();

    constexpr std::pair<void (CurlEasy::*)(), CURLcode> Steps[] = {
        {&CurlEasy::PrepareAddress, CURLE_UNSUPPORTED_PROTOCOL},
        {&CurlEasy::PrepareHeaders, CURLE_BAD_FUNCTION_ARGUMENT},
        {&CurlEasy::PrepareMethodAndBody, CURLE_BAD_FUNCTION_ARGUMENT},
        {&CurlEasy::PrepareOutput, CURLE_WRITE_ERROR},
    };
    for (const auto& [step, failureCode] : Steps) {
        try {
            (this->*step)();
        } catch (const std::exception& failure) {
            LogUnexpected(failure);
            LogFailedAttempt(uri, failureCode);
            return failureCode;
        }
    }
    PrepareReports();
    PrepareLimits();
    return CURLE_OK;
}

void CurlEasy::PrepareAddress() {
    const Uri target = Uri::Parse(uri);
    if (!target.IsHttp()) throw Error("only http and https can be requested, not {}", target.scheme);
    if (requireHttps && target.scheme != "https" && !target.IsLoopback())
        throw Error("plain HTTP to {} is not allowed for this request", target.host);

    SetOpt(CURLOPT_URL, target.text);
    // What is meant for this device must not leave it through a proxy.
    SetOpt(CURLOPT_NOPROXY, target.IsLoopback() ? "*" : nullptr);
    SetOpt(CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_2TLS);
    SetOpt(CURLOPT_PIPEWAIT, true);
    SetOpt(CURLOPT_SSL_VERIFYPEER, true);
    SetOpt(CURLOPT_SSL_VERIFYHOST, 2);
    SetOpt(CURLOPT_CAINFO, m_certificateBundle);
    SetOpt(CURLOPT_CAPATH, nullptr);
    SetOpt(CURLOPT_NOSIGNAL, true);
}

void CurlEasy::PrepareHeaders() {
    CurlSlist list;
    const auto add = [&](std::string_view name, std::string_view value) {
        if (!FitsOnHeaderLine(name) || !FitsOnHeaderLine(value)) throw Error("a request header holds a line break");
        list.Append(fmt::format("{}:{}", name, value));
    };
    if (disableExpect) add("Expect", "");
    add("Content-Type", contentType);
    if (userHeader)
        for (const auto& [name, value] : *userHeader) add(name, value);
    SetOpt(CURLOPT_HTTPHEADER, list.Raw());
    m_headerList = std::move(list);
}

void CurlEasy::PrepareMethodAndBody() {
    if (!FitsOnHeaderLine(method)) throw Error("the request's method holds a line break");
    // The handle remembers its last perform.
    SetOpt(CURLOPT_POSTFIELDS, nullptr);
    SetOpt(CURLOPT_CUSTOMREQUEST, nullptr);
    SetOpt(CURLOPT_HTTPGET, true);

    const std::string known = Ascii::Upper(method);
    if (known == "HEAD") SetOpt(CURLOPT_NOBODY, true);
    else if (known == "POST") SetOpt(CURLOPT_POST, true);
    else if (known == "PUT") SetOpt(CURLOPT_UPLOAD, true);
    else if (known != "GET") SetOpt(CURLOPT_CUSTOMREQUEST, method);

    const std::size_t length = outData ? outData->size() : 0;
    m_readPosition = 0;
    SetOpt(CURLOPT_READFUNCTION, &Callbacks::Read);
    SetOpt(CURLOPT_READDATA, this);
    SetOpt(CURLOPT_INFILESIZE_LARGE, length);
    SetOpt(CURLOPT_POSTFIELDSIZE_LARGE, length);
    if (outData && known != "PUT") SetOpt(CURLOPT_POSTFIELDS, outData->data());
}

void CurlEasy::PrepareOutput() {
    m_receivedHead.clear();
    SetOpt(CURLOPT_HEADERFUNCTION, &Callbacks::Header);
    SetOpt(CURLOPT_HEADERDATA, this);

    const auto range = RangeText(rangeStart, rangeEnd);
    SetOpt(CURLOPT_RANGE, range ? range->c_str() : nullptr);

    recievedDataLength = 0;
    m_isTooLong = false;
    SetOpt(CURLOPT_WRITEFUNCTION, &Callbacks::Write);
    SetOpt(CURLOPT_WRITEDATA, this);
    if (outputPath.empty()) {
        m_body.emplace();
        return;
    }
    // What the first attempt kept is all that a retry keeps, so that it overwrites what an earlier attempt appended.
    constexpr std::uintmax_t AllOfIt = std::numeric_limits<std::uintmax_t>::max();
    m_body.emplace(outputPath, m_lengthBeforeRange.value_or(range ? AllOfIt : 0));
    m_lengthBeforeRange = m_body->KeptLength();
    SetOpt(CURLOPT_BUFFERSIZE, FileReadBufferSize);
}

void CurlEasy::PrepareReports() {
    if (debug) outHeader.reset();
    SetOpt(CURLOPT_VERBOSE, debug);
    SetOpt(CURLOPT_DEBUGFUNCTION, debug ? &Callbacks::Debug : nullptr);
    SetOpt(CURLOPT_DEBUGDATA, this);

    // The progress callback is also how an abort reaches a blocking perform.
    SetOpt(CURLOPT_NOPROGRESS, !progressCallback && !m_isBlocking);
    SetOpt(CURLOPT_XFERINFOFUNCTION, &Callbacks::Progress);
    SetOpt(CURLOPT_XFERINFODATA, this);
}

void CurlEasy::PrepareLimits() {
    SetOpt(CURLOPT_CONNECTTIMEOUT, connectionTimeout);
    SetOpt(CURLOPT_TIMEOUT_MS, timeout);
    SetOpt(CURLOPT_LOW_SPEED_LIMIT, lowSpeedLimit);
    SetOpt(CURLOPT_LOW_SPEED_TIME, lowSpeedTimeout);
    SetOpt(CURLOPT_MAX_SEND_SPEED_LARGE, outSpeedLimit);
    SetOpt(CURLOPT_MAX_RECV_SPEED_LARGE, inSpeedLimit);
    // Refuses an announced length before its body arrives; the write callback counts what arrives unannounced.
    SetOpt(CURLOPT_MAXFILESIZE_LARGE, std::max<std::int64_t>(maxReceivedLength, 0));
}

bool CurlEasy::Judge(CurlCode& code) {
    if (std::exchange(m_isTooLong, false) || code == CURLE_FILESIZE_EXCEEDED) {
        code = CURLE_FILESIZE_EXCEEDED;
        RefuseTooLong();
        return false;
    }
    if (code == CURLE_OK) code = TakeAnswer();
    else LogFailedAttempt(uri, code);
    m_body.reset();

    const bool isUnfinished = code != CURLE_OK || TakeRedirect();
    if (!isUnfinished || m_retriesLeft <= 0) return false;
    --m_retriesLeft;
    return true;
}

CurlCode CurlEasy::TakeAnswer() {
    CurlCode failureCode = CURLE_WRITE_ERROR;
    try {
        std::optional<Bytes> body = m_body->Close();
        failureCode = CURLE_WEIRD_SERVER_REPLY;
        ResponseHead head = ResponseHead::Parse(m_receivedHead);
        httpVersion = std::move(head.httpVersion);
        status = head.status;
        message = std::move(head.reason);
        inHeader = std::move(head.headers);
        if (body) inData = std::move(body);
        return CURLE_OK;
    } catch (const std::exception& failure) {
        LogUnexpected(failure);
        return failureCode;
    }
}

void CurlEasy::RefuseTooLong() {
    CurlLog::LogError(
        fmt::format("The answer from {} is longer than the {} bytes allowed", Secrets::Masked(uri), maxReceivedLength));
    LogFailedAttempt(uri, CURLE_FILESIZE_EXCEEDED);
    m_body->Discard();
    m_body.reset();
}

bool CurlEasy::TakeRedirect() {
    std::optional<std::string> target;
    if (followRedirect && status / 100 == 3) GetInfo(CURLINFO_REDIRECT_URL, target);
    if (!target) return false;

    const std::optional<Uri> to = Uri::TryParse(*target);
    if (userHeader && !(to && KeepsCredentials(Uri::Parse(uri), *to))) userHeader->Remove("Authorization");
    uri = std::move(*target);
    return true;
}

} // namespace CurlQuarn
