#pragma once

#include "core/managers/SingletonBehaviour.h"
#include "net/listener/HttpExchange.h"

#include <deque>
#include <map>

namespace VEXA::Network {

class HttpListener;

/// A small HTTP server inside the client, whose routes the scripts supply. Handlers run on the main thread, one
/// request after another. A path without a route is answered with status 200 and no body.
///
///     server:RegisterRouter("/ping", function(request, response) response:Write("pong") end)
class HttpServer final : public Utility::SingletonBehaviour<HttpServer> {
public:
    /// The response is closed when the handler returns; if it returns a task, when that has ended.
    using RouterFunc = Engine::Callable<Engine::Value(IncomingRequest&, OutgoingResponse&)>;

    /// 0 asks for any free port, and is replaced by it.
    int m_port = 8888;
    bool m_localonly = true;

    HttpServer();
    ~HttpServer() override;

    Engine::Task<> InitSingleton() override;
    Engine::Task<> UninitSingleton() override;

    /// A port that cannot be opened is logged. Does nothing while listening, and after the tear-down.
    void StartServer();

    /// Paths compare exactly. A later handler replaces an earlier one.
    void RegisterRouter(std::string localPath, RouterFunc func);
    void UnregisterRouter(const std::string& localPath) { m_routes.erase(localPath); }

    /// The loopback URL of a path on this server. Nothing is escaped.
    std::string BuildUrl(std::string_view localPath,
                         const Engine::OrderedMap<std::string, std::string>& queries = {}) const;

    static void Describe(Engine::Type<HttpServer>& type);

private:
    struct Exchange {
        std::shared_ptr<IncomingRequest> request;
        std::shared_ptr<OutgoingResponse> response;
    };

    void TearDown() override;
    void StopServer();

    void Accept(Exchange exchange);
    Engine::Task<> ServeWaiting();
    Engine::Task<> Serve(Exchange exchange);

    std::unique_ptr<HttpListener> m_httpListener;
    bool m_abort = false;
    std::map<std::string, RouterFunc> m_routes;

    /// The first is being served.
    std::deque<Exchange> m_waiting;
};

} // namespace VEXA::Network
