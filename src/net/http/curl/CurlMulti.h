#pragma once

#include "net/http/curl/CurlLibrary.h"
#include "net/http/curl/CurlShare.h"

#include <chrono>
#include <vector>

namespace CurlQuarn {

class CurlEasy;
class CurlMultiUpdater;

/// A copy of a message from libcurl's multi interface, which the next call into libcurl may free.
struct CurlMsg {
    explicit CurlMsg(CURLMsg* given) : raw(given), msg(raw->msg), easy(raw->easy_handle), result(raw->data.result) {}

    CURLMsg* raw;
    CURLMSG msg;
    CURL* easy;
    CurlCode result;
};

/// A libcurl multi handle and the requests that it carries. They are multiplexed over one connection to each
/// server, and share TLS sessions. Make it with `std::make_shared` on the main thread; the updater drives it for as
/// long as it carries a request.
///
/// While a request waits for its retry, the handle's other transfers wait with it, so that all traffic backs off
/// after a failure. No lock is held meanwhile.
class CurlMulti final : public std::enable_shared_from_this<CurlMulti> {
public:
    /// Takes `handle` over, or makes one.
    explicit CurlMulti(CURLM* handle = nullptr);
    ~CurlMulti() { Abort(); }

    /// Takes a prepared request, and keeps it alive until it has finished or been removed. Main thread only.
    void AddEasy(CurlEasy& easy);
    void RemoveEasy(CurlEasy& easy);

    /// Moves the transfers on, and retries or completes those that have ended. Returns how many are still running.
    int Perform();

    /// Aborts every request and frees the handle. All three do the same.
    void Abort();
    void CleanUp() { Abort(); }
    void Dispose() { Abort(); }

    bool IsOpen() const { return m_handle != nullptr; }
    void SetupLock(bool on) { m_share.SetupLock(on); }
    CURLM* Raw() const { return m_handle.get(); }

private:
    using Clock = std::chrono::steady_clock;

    void Attach(CurlEasy& easy);
    void Detach(CurlEasy& easy);
    std::shared_ptr<CurlEasy> Forget(CurlEasy& easy);

    int Transfer();
    void OnAttemptEnded(const CurlMsg& message);
    void Retry(CurlEasy& easy);
    void Finish(CurlEasy& easy, CurlCode code);

    // All guarded by the worker lock.
    std::unique_ptr<CURLM, CURLMcode (*)(CURLM*)> m_handle;
    CurlShare m_share;
    std::vector<std::shared_ptr<CurlEasy>> m_workingEasies;
    CurlEasy* m_awaitingRetry = nullptr;
    Clock::time_point m_retryTime;

    /// Set while there are requests. An updater aborts them before it goes.
    CurlMultiUpdater* m_updater = nullptr;
};

} // namespace CurlQuarn
