#include "net/http/curl/CurlMulti.h"

#include "net/http/curl/CurlEasy.h"
#include "net/http/curl/CurlMultiUpdater.h"

namespace CurlQuarn {
namespace {

// How long one step goes on reading while data keeps coming. The main thread may be waiting for the worker lock.
constexpr std::chrono::milliseconds LongestBurst{4};

CURLM* NewHandle() {
    CurlLibrary::SetUp();
    return curl_multi_init();
}

} // namespace

CurlMulti::CurlMulti(CURLM* handle) : m_handle(handle ? handle : NewHandle(), curl_multi_cleanup) {
    curl_multi_setopt(Raw(), CURLMOPT_PIPELINING, CURLPIPE_MULTIPLEX);
    m_share.SetOpt(CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
}

void CurlMulti::AddEasy(CurlEasy& easy) {
    const auto lock = LockWorker();
    if (m_workingEasies.empty()) {
        m_updater = CurlMultiUpdater::Instance();
        if (m_updater) m_updater->AddMulti(*this);
    }
    m_workingEasies.push_back(easy.shared_from_this());
    easy.m_multi = this;
    Attach(easy);
}

void CurlMulti::RemoveEasy(CurlEasy& easy) {
    const auto lock = LockWorker();
    if (easy.m_multi != this) return;
    Detach(easy);
    Forget(easy);
}

void CurlMulti::Attach(CurlEasy& easy) {
    easy.SetOpt(CURLOPT_SHARE, m_share.Raw());
    curl_multi_add_handle(Raw(), easy.Raw());
}

void CurlMulti::Detach(CurlEasy& easy) {
    curl_multi_remove_handle(Raw(), easy.Raw());
    easy.SetOpt(CURLOPT_SHARE, nullptr);
}

std::shared_ptr<CurlEasy> CurlMulti::Forget(CurlEasy& easy) {
    std::shared_ptr<CurlEasy> held = easy.shared_from_this();
    std::erase(m_workingEasies, held);
    easy.m_multi = nullptr;
    if (m_awaitingRetry == &easy) m_awaitingRetry = nullptr;
    if (m_workingEasies.empty() && m_updater) std::exchange(m_updater, nullptr)->RemoveMulti(*this);
    return held;
}

int CurlMulti::Perform() {
    const auto lock = LockWorker();
    if (!m_handle) return 0;
    if (m_awaitingRetry && Clock::now() >= m_retryTime) Retry(*std::exchange(m_awaitingRetry, nullptr));
    if (m_awaitingRetry) return static_cast<int>(m_workingEasies.size());

    const int running = Transfer();
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(Raw(), &queued)) {
        if (message->msg == CURLMSG_DONE) OnAttemptEnded(CurlMsg(message));
        if (m_awaitingRetry) return running + 1;
    }
    return running;
}

int CurlMulti::Transfer() {
    const auto receivedBytes = [this] {
        std::int64_t sum = 0;
        for (const auto& easy : m_workingEasies) sum += easy->recievedDataLength;
        return sum;
    };
    const Clock::time_point deadline = Clock::now() + LongestBurst;
    int running = 0;
    std::int64_t before = 0;
    do {
        before = receivedBytes();
        curl_multi_perform(Raw(), &running);
    } while (running > 0 && receivedBytes() != before && Clock::now() < deadline);
    return running;
}

void CurlMulti::OnAttemptEnded(const CurlMsg& message) {
    const auto found = std::ranges::find(m_workingEasies, message.easy, &CurlEasy::Raw);
    if (found == m_workingEasies.end()) return;
    CurlEasy& easy = **found;
    Detach(easy);

    CurlCode code = message.result;
    if (!easy.Judge(code)) return Finish(easy, code);
    m_awaitingRetry = &easy;
    m_retryTime = Clock::now() + std::chrono::seconds(easy.retryInterval);
}

void CurlMulti::Retry(CurlEasy& easy) {
    if (const CurlCode code = easy.Prepare(); code != CURLE_OK) Finish(easy, code);
    else Attach(easy);
}

void CurlMulti::Finish(CurlEasy& easy, CurlCode code) {
    easy.Dump();
    CurlEasy::Complete(Forget(easy), code);
}

void CurlMulti::Abort() {
    const auto lock = LockWorker();
    for (const auto& easy : std::vector(m_workingEasies)) easy->Abort();
    m_handle.reset();
    m_share.CleanUp();
}

} // namespace CurlQuarn
