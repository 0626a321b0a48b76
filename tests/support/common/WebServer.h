#pragma once

#include "net/listener/HttpListener.h"

namespace Test {

/// A loopback HTTP server whose answers the test sets, at any time, and which keeps what it was asked.
/// A path without an answer gives 404.
class WebServer {
public:
    WebServer();

    std::string Url(std::string_view path, std::string_view host = "127.0.0.1") const;

    void Answer(const std::string& path, int status, std::string body = {}, httplib::Headers headers = {});
    void Redirect(const std::string& path, const std::string& target) {
        Answer(path, 302, "moved", {{"Location", target}});
    }

    /// While a path is held, its requests are taken but not answered.
    void Hold(const std::string& path);
    void Release(const std::string& path);

    /// In the order of their arrival.
    std::vector<httplib::Request> Requests() const;
    std::vector<std::string> Targets() const;

private:
    void Serve(const httplib::Request& request, httplib::Response& response);

    mutable std::mutex m_mutex;
    std::condition_variable_any m_released;
    std::map<std::string, httplib::Response> m_answers;
    std::set<std::string> m_held;
    std::vector<httplib::Request> m_requests;
    VEXA::Network::HttpListener m_listener;
    int m_port = 0;
};

} // namespace Test
