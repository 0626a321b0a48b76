#include "net/listener/HttpListener.h"

namespace VEXA::Network {
namespace {

constexpr int HighestPort = 65535;
constexpr std::size_t LongestBody = 64 << 20;

// The library's default would share a port that another program is listening on.
void SetSocketOptions(socket_t socket) {
    const int on = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
}

} // namespace

HttpListener::HttpListener(std::size_t threads) {
    new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    set_socket_options(SetSocketOptions);
    set_payload_max_length(LongestBody);
    set_tcp_nodelay(true);
}

void HttpListener::HandleTheRest(const Handler& handler) {
    const std::string anyPath = R"([\s\S]*)";
    Get(anyPath, handler).Post(anyPath, handler).Put(anyPath, handler).Patch(anyPath, handler);
    Delete(anyPath, handler).Options(anyPath, handler);
}

std::optional<int> HttpListener::Start(const std::string& address, int port) {
    if (port < 0 || port > HighestPort) return std::nullopt;
    const int bound = port == 0 ? bind_to_any_port(address) : bind_to_port(address, port) ? port : -1;
    if (bound <= 0) return std::nullopt;
    ::listen(svr_sock_, SOMAXCONN); // the library's backlog of five would make a burst of clients wait for seconds

    m_thread = std::thread([this] {
        pthread_setname_np(pthread_self(), "net-listener");
        if (!listen_after_bind()) svr_sock_ = INVALID_SOCKET; // it has closed the socket itself
    });
    return bound;
}

void HttpListener::Stop() {
    if (!m_thread.joinable()) return;
    m_stop.request_stop();
    // Not `stop()`, which does nothing to a thread that has yet to begin listening.
    const socket_t listening = svr_sock_.exchange(INVALID_SOCKET);
    ::shutdown(listening, SHUT_RDWR);
    m_thread.join();
    ::close(listening);
}

bool HttpListener::process_and_close_socket(socket_t socket) {
    const auto serve = [this, socket](httplib::Stream& stream) {
        const std::stop_callback cut(Stopping(), [socket] { ::shutdown(socket, SHUT_RDWR); });
        bool closed = false;
        return process_request(stream, true, closed, nullptr);
    };
    const bool served = httplib::detail::process_client_socket(socket, read_timeout_sec_, read_timeout_usec_,
                                                               write_timeout_sec_, write_timeout_usec_, serve);
    ::close(socket);
    return served;
}

} // namespace VEXA::Network
