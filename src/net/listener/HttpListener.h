#pragma once

#include <httplib.h>

#include <optional>
#include <stop_token>

namespace VEXA::Network {

/// An HTTP server on threads of its own, which stops promptly whatever its peers are doing.
/// Add the handlers before `Start`; they run on those threads. A connection carries one request.
class HttpListener final : public httplib::Server {
public:
    explicit HttpListener(std::size_t threads = 8);
    ~HttpListener() override { Stop(); }

    /// For every method and every path that no earlier handler takes.
    void HandleTheRest(const Handler& handler);

    /// Port 0 is any free one. Returns the port, or none when it cannot be opened. Call it once.
    std::optional<int> Start(const std::string& address, int port);

    /// Cuts every connection and waits for the handlers. One that waits for something has to watch `Stopping`.
    void Stop();
    std::stop_token Stopping() const { return m_stop.get_token(); }

private:
    bool process_and_close_socket(socket_t socket) override;

    std::stop_source m_stop;
    std::thread m_thread;
};

} // namespace VEXA::Network
