/*
 * Answers GET requests on any path from a thread of its own, with chunks of filler made as the
 * client takes them. The constructor returns only once the server is running, so `Url` can be used
 * at once. The counters are atomic because the server's threads raise them while a test reads
 * them.
 */
#include "support/common/EndlessServer.h"

#include <fmt/format.h>

namespace Test {

EndlessServer::EndlessServer(std::uint64_t limit) {
    m_server.Get(".*", [this, limit](const httplib::Request&, httplib::Response& response) {
        ++m_requests;
        response.set_chunked_content_provider(
            "application/octet-stream", [this, limit](std::size_t offset, httplib::DataSink& sink) {
                static const std::string Piece(64 * 1024, 'x');
                if (offset >= limit) {
                    sink.done();
                    return true;
                }
                // The last piece is cut to fit: a limit of 100000 goes out as 65536 and then 34464
                // bytes.
                const std::size_t length = std::min<std::uint64_t>(Piece.size(), limit - offset);
                if (!sink.write(Piece.data(), length)) return false;
                m_sent += length;
                return true;
            });
    });
    m_port = m_server.bind_to_any_port("127.0.0.1");
    m_listening = std::jthread([this] { m_server.listen_after_bind(); });
    // Stopping a server that has not begun to listen would leave it listening.
    while (!m_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

EndlessServer::~EndlessServer() {
    // Ends `listen_after_bind`, without which the join in the destructor of `m_listening` would
    // never return. That member is declared last, so it is joined before the server goes.
    m_server.stop();
}

std::string EndlessServer::Url(std::string_view path, std::string_view userInfo) const {
    return fmt::format("http://{}{}127.0.0.1:{}{}", userInfo, userInfo.empty() ? "" : "@", m_port, path);
}

} // namespace Test
