#include "net/http/curl/CurlEasy.h"

#include "engine/base/async/ThreadPool.h"
#include "net/http/curl/CurlLog.h"
#include "net/http/curl/CurlMulti.h"

#include <condition_variable>

namespace CurlQuarn {
namespace {

using CurlText = std::unique_ptr<char, void (*)(void*)>;

/// False when the wait was cut short.
bool Sleep(std::chrono::seconds length, const std::stop_token& stop) {
    std::mutex mutex;
    std::unique_lock lock(mutex);
    return !std::condition_variable_any().wait_for(lock, stop, length, [&] { return stop.stop_requested(); });
}

} // namespace

CurlEasy::CurlEasy(CURL* handle) : m_handle(handle ? handle : curl_easy_init(), curl_easy_cleanup) {}

void CurlEasy::SetHeader(std::string_view key, std::string_view value) {
    if (!userHeader) userHeader.emplace();
    userHeader->Set(key, value);
}

std::optional<std::string> CurlEasy::GetRequestHeader(std::string_view key) const {
    return userHeader ? userHeader->Get(key) : std::nullopt;
}

std::optional<std::string> CurlEasy::GetResponseHeader(std::string_view key) const {
    return inHeader ? inHeader->Get(key) : std::nullopt;
}

bool CurlEasy::Begin() {
    if (!CurlLog::Assert(!running.exchange(true), "Can't preform a running handle again!")) return false;
    m_retriesLeft = maxRetryCount;
    m_lengthBeforeRange.reset();
    return true;
}

CurlCode CurlEasy::Perform() {
    if (!Begin()) return AlreadyRunning;
    auto lock = LockWorker();
    m_isBlocking = true;
    lock.unlock();

    const CurlCode code = m_abort.stop_requested() ? CURLE_ABORTED_BY_CALLBACK : PerformAttempts();

    lock.lock();
    m_isBlocking = false;
    if (m_abort.stop_requested()) ReleaseHandle();
    running = false;
    return code;
}

CurlCode CurlEasy::PerformAttempts() {
    CurlCode code = CURLE_OK;
    while ((code = Prepare()) == CURLE_OK) {
        code = curl_easy_perform(Raw());
        if (!Judge(code)) break;
        if (!Sleep(std::chrono::seconds(retryInterval), m_abort.get_token())) return CURLE_ABORTED_BY_CALLBACK;
    }
    Dump();
    return code;
}

Engine::Task<CurlCode> CurlEasy::PerformAsync() {
    return Engine::ThreadPool::Start([self = shared_from_this()] { return self->Perform(); });
}

void CurlEasy::MultiPerform(CurlMulti& multi) {
    if (!Begin()) return;
    const CurlCode code = m_handle && multi.IsOpen() ? Prepare() : CURLE_ABORTED_BY_CALLBACK;
    if (code == CURLE_OK) multi.AddEasy(*this);
    else Complete(shared_from_this(), code);
}

void CurlEasy::Complete(std::shared_ptr<CurlEasy> request, CurlCode code) {
    const Engine::Scheduler dispatcher = request->m_dispatcher;
    if (!request->performCallback) {
        request->running = false;
        return dispatcher.Post([request = std::move(request)] {});
    }
    dispatcher.Post([request = std::move(request), code] {
        if (const PerformCallback callback = std::exchange(request->performCallback, nullptr))
            Engine::Contained([&] { callback(code, *request); });
        request->running = false;
    });
}

void CurlEasy::Abort() {
    const auto lock = LockWorker();
    if (!m_abort.request_stop()) return;
    const auto self = shared_from_this();
    if (m_multi) m_multi->RemoveEasy(*this);
    Complete(self, CURLE_ABORTED_BY_CALLBACK);
    // A blocking perform is inside libcurl with the handle, and releases it on its way out.
    if (!m_isBlocking) ReleaseHandle();
}

void CurlEasy::ReleaseHandle() {
    m_handle.reset();
    m_headerList.Dispose();
    m_body.reset();
}

void CurlEasy::Reset() {
    if (m_handle) curl_easy_reset(Raw());
}

std::shared_ptr<CurlEasy> CurlEasy::Duplicate() const {
    const auto lock = LockWorker();
    return std::make_shared<CurlEasy>(m_handle ? curl_easy_duphandle(Raw()) : nullptr);
}

CurlCode CurlEasy::GetInfo(CURLINFO info, double& value) const {
    value = 0;
    return curl_easy_getinfo(Raw(), info, &value);
}

CurlCode CurlEasy::GetInfo(CURLINFO info, std::int64_t& value) const {
    value = 0;
    return curl_easy_getinfo(Raw(), info, &value);
}

CurlCode CurlEasy::GetInfo(CURLINFO info, std::optional<std::string>& value) const {
    const char* text = nullptr;
    const CurlCode code = curl_easy_getinfo(Raw(), info, &text);
    value = text ? std::optional<std::string>(text) : std::nullopt;
    return code;
}

CurlCode CurlEasy::GetInfo(CURLINFO info, CurlSlist& value) const {
    curl_slist* list = nullptr;
    const CurlCode code = curl_easy_getinfo(Raw(), info, &list);
    value = CurlSlist(list);
    return code;
}

std::int64_t CurlEasy::AnnouncedLength(CURLINFO info) const {
    const auto lock = LockWorker();
    std::int64_t length = 0;
    return GetInfo(info, length) == CURLE_OK ? length : -1;
}

// To libcurl, a length of 0 says that the text ends at a NUL.

std::optional<std::string> CurlEasy::Escape(std::string_view text) const {
    if (text.empty()) return "";
    const CurlText escaped(curl_easy_escape(Raw(), text.data(), static_cast<int>(text.size())), curl_free);
    return escaped ? std::optional<std::string>(escaped.get()) : std::nullopt;
}

std::optional<std::string> CurlEasy::Unescape(std::string_view text) const {
    if (text.empty()) return "";
    int length = 0;
    const CurlText plain(curl_easy_unescape(Raw(), text.data(), static_cast<int>(text.size()), &length), curl_free);
    if (!plain) return std::nullopt;
    return std::string(plain.get(), static_cast<std::size_t>(length));
}

void CurlEasy::LogUnexpected(const std::exception& failure) {
    CurlLog::LogError(fmt::format("Unexpected exception: {}", failure.what()));
}

} // namespace CurlQuarn
