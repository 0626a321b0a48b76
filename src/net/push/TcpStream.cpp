#include "net/push/TcpStream.h"

#include "engine/base/Error.h"

#include <asio/connect.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <poll.h>

#include <condition_variable>
#include <thread>

namespace VEXA::Network {
namespace {

using asio::ip::tcp;
using Clock = std::chrono::steady_clock;
using Endpoints = std::vector<tcp::endpoint>;

Endpoints LookUp(const std::string& host, std::uint16_t port) noexcept try {
    asio::io_context io;
    const auto found = tcp::resolver(io).resolve(host, std::to_string(port), tcp::resolver::numeric_service);
    return {found.begin(), found.end()};
} catch (const std::exception&) {
    return {};
}

/// None when the wait ended first. A name look-up cannot be interrupted, so it gets a thread that can be left behind.
std::optional<Endpoints> Resolve(const std::string& host, std::uint16_t port, Clock::time_point deadline,
                                 const std::stop_token& stop) {
    std::error_code isName;
    if (const auto address = asio::ip::make_address(host, isName); !isName) return Endpoints{{address, port}};

    struct Answer {
        std::mutex mutex;
        std::condition_variable_any arrived;
        std::optional<Endpoints> endpoints;
    };
    const auto answer = std::make_shared<Answer>();
    std::thread([answer, host, port] {
        Endpoints endpoints = LookUp(host, port);
        const std::lock_guard lock(answer->mutex);
        answer->endpoints = std::move(endpoints);
        answer->arrived.notify_one();
    }).detach();

    std::unique_lock lock(answer->mutex);
    answer->arrived.wait_until(lock, stop, deadline, [&] { return answer->endpoints.has_value(); });
    return answer->endpoints;
}

} // namespace

struct TcpStream::Socket {
    asio::io_context io;
    tcp::socket socket{io};
};

TcpStream::TcpStream(Duration timeout) : m_socket(std::make_unique<Socket>()), m_timeout(timeout) {}

TcpStream::~TcpStream() = default;

TcpStream::Outcome TcpStream::Connect(const std::string& host, int port, Duration limit, const std::stop_token& stop) {
    if (!std::in_range<std::uint16_t>(port)) throw Engine::Error("{} is not a port", port);
    const Clock::time_point deadline = Clock::now() + limit;
    const std::optional<Endpoints> endpoints = Resolve(host, static_cast<std::uint16_t>(port), deadline, stop);
    if (!endpoints) return Outcome::TimedOut;

    auto& [io, socket] = *m_socket;
    // Shared, since the handler of a connect that has timed out outlives this call.
    const auto outcome = std::make_shared<Outcome>(Outcome::TimedOut);
    asio::async_connect(socket, *endpoints, [outcome](std::error_code failure, const tcp::endpoint&) {
        *outcome = failure ? Outcome::Failed : Outcome::Connected;
    });
    const std::stop_callback interrupt(stop, [&] { io.stop(); });
    io.run_until(deadline);

    if (*outcome == Outcome::Connected) {
        socket.non_blocking(true);
        socket.set_option(tcp::no_delay(true));
    }
    return *outcome;
}

std::string TcpStream::LocalEndPoint() const {
    const tcp::endpoint local = m_socket->socket.local_endpoint();
    return fmt::format("{}:{}", local.address().to_string(), local.port());
}

// Asio's blocking calls know no time limit, so the socket does not block and the waiting is done here.
void TcpStream::AwaitReady(short event) {
    pollfd wanted{.fd = m_socket->socket.native_handle(), .events = event};
    const auto limit = std::min<Duration::rep>(m_timeout.count(), std::numeric_limits<int>::max());
    if (::poll(&wanted, 1, limit > 0 ? static_cast<int>(limit) : -1) == 0) throw Engine::Error("the peer has stalled");
}

std::size_t TcpStream::ReadSome(std::span<char> buffer) {
    while (true) {
        std::error_code failure;
        const std::size_t count = m_socket->socket.read_some(asio::buffer(buffer.data(), buffer.size()), failure);
        if (!failure) return count;
        if (failure != asio::error::would_block) throw std::system_error(failure);
        AwaitReady(POLLIN);
    }
}

void TcpStream::Write(Engine::ByteView bytes) {
    while (!bytes.empty()) {
        std::error_code failure;
        bytes.remove_prefix(m_socket->socket.write_some(asio::buffer(bytes.data(), bytes.size()), failure));
        if (failure == asio::error::would_block) AwaitReady(POLLOUT);
        else if (failure) throw std::system_error(failure);
    }
}

void TcpStream::Close() {
    std::error_code ignored;
    m_socket->socket.shutdown(tcp::socket::shutdown_both, ignored);
}

} // namespace VEXA::Network
