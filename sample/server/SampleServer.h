#pragma once

#include "server/Accounts.h"
#include "server/PushServer.h"

#include <atomic>

namespace VEXA::Network {
class HttpListener;
}

namespace Sample {

/// A stand-in on the loopback address for the servers that a game talks to: the directory, account and game
/// services (RestRoutes.h), updates (UpdateRoutes.h), the push channel, and plain files. It keeps nothing beyond its
/// own life.
class SampleServer {
public:
    struct Options {
        /// 0 is any free one.
        int port = 0;

        /// Served under "/files/", unless it is empty. The update's replies lie in it too.
        std::string filesFolder;
    };

    /// Listening when it returns. Throws when the port cannot be opened.
    explicit SampleServer(const Options& options);
    SampleServer() : SampleServer(Options()) {}
    ~SampleServer();

    /// `Url("/dir")` is the directory service, which names the others.
    std::string Url(std::string_view path) const;

    /// For adding routes, which the constructor has to do before the server starts.
    VEXA::Network::HttpListener& Http() const { return *m_http; }

    Accounts accounts;
    PushServer push{accounts};

private:
    std::unique_ptr<VEXA::Network::HttpListener> m_http;
    std::atomic<int> m_port = 0;
};

} // namespace Sample
