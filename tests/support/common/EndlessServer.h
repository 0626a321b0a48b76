#pragma once

#include <httplib.h>

#include <atomic>
#include <thread>

namespace Test {

/// A loopback HTTP server whose every answer is a body of unannounced length that goes on until the client stops
/// reading, or until `limit` bytes have gone out. It counts what it sends.
class EndlessServer {
public:
    explicit EndlessServer(std::uint64_t limit);
    EndlessServer(const EndlessServer&) = delete;
    ~EndlessServer();

    std::string Url(std::string_view path = "/", std::string_view userInfo = "") const;

    /// Of all answers so far. What the socket's buffers hold counts as sent.
    std::uint64_t SentBytes() const { return m_sent; }
    int Requests() const { return m_requests; }

private:
    httplib::Server m_server;
    std::atomic<std::uint64_t> m_sent = 0;
    std::atomic<int> m_requests = 0;
    int m_port = 0;
    std::jthread m_listening;
};

} // namespace Test
