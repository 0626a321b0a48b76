#include "support/common/WebServer.h"

namespace Test {

WebServer::WebServer() {
    m_listener.HandleTheRest(std::bind_front(&WebServer::Serve, this));
    m_port = m_listener.Start("127.0.0.1", 0).value();
}

std::string WebServer::Url(std::string_view path, std::string_view host) const {
    return fmt::format("http://{}:{}{}", host, m_port, path);
}

void WebServer::Answer(const std::string& path, int status, std::string body, httplib::Headers headers) {
    const std::lock_guard lock(m_mutex);
    httplib::Response& answer = m_answers[path];
    answer.status = status;
    answer.body = std::move(body);
    answer.headers = std::move(headers);
}

void WebServer::Hold(const std::string& path) {
    const std::lock_guard lock(m_mutex);
    m_held.insert(path);
}

void WebServer::Release(const std::string& path) {
    const std::lock_guard lock(m_mutex);
    m_held.erase(path);
    m_released.notify_all();
}

std::vector<httplib::Request> WebServer::Requests() const {
    const std::lock_guard lock(m_mutex);
    return m_requests;
}

std::vector<std::string> WebServer::Targets() const {
    const std::lock_guard lock(m_mutex);
    std::vector<std::string> targets;
    for (const httplib::Request& request : m_requests) targets.push_back(request.target);
    return targets;
}

void WebServer::Serve(const httplib::Request& request, httplib::Response& response) {
    std::unique_lock lock(m_mutex);
    m_requests.push_back(request);
    m_released.wait(lock, m_listener.Stopping(), [&] { return !m_held.contains(request.path); });
    if (const auto answer = m_answers.find(request.path); answer != m_answers.end()) response = answer->second;
    else response.status = 404;
}

} // namespace Test
