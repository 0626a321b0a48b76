/*
 * Sets up the HTTP side of the sample server: routes first, then listening, then the port that Url
 * puts into addresses.
 */
#include "server/SampleServer.h"

#include "engine/base/Error.h"
#include "net/listener/HttpListener.h"
#include "server/FileRoutes.h"
#include "server/RestRoutes.h"
#include "server/UpdateRoutes.h"

namespace Sample {

SampleServer::SampleServer(const Options& options) : m_http(std::make_unique<VEXA::Network::HttpListener>()) {
    AddRestRoutes(*this);
    AddUpdateRoutes(*this, options.filesFolder);
    if (!options.filesFolder.empty()) AddFileRoutes(*this, options.filesFolder);

    // With port 0 the system picks one, so the actual port is known only from the result.
    const std::optional<int> port = m_http->Start("127.0.0.1", options.port);
    if (!port) throw Engine::Error("cannot listen on port {}", options.port);
    m_port = *port;
}

// Defined here because destroying the unique_ptr needs the complete HttpListener.
SampleServer::~SampleServer() = default;

std::string SampleServer::Url(std::string_view path) const {
    return fmt::format("http://127.0.0.1:{}{}", m_port.load(), path);
}

} // namespace Sample
