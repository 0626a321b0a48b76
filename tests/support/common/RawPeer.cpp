#include "support/common/RawPeer.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <utility>

namespace Test {

RawPeer::RawPeer() : m_listening(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    if (bind(m_listening, generic, size) != 0 || getsockname(m_listening, generic, &size) != 0)
        throw std::system_error(errno, std::generic_category(), "no free port");
    m_port = ntohs(address.sin_port);
}

RawPeer::~RawPeer() {
    Close();
    close(m_listening);
}

std::string RawPeer::Url(std::string_view path) const {
    return fmt::format("http://127.0.0.1:{}{}", m_port, path);
}

RawPeer& RawPeer::Listen() {
    listen(m_listening, SOMAXCONN);
    return *this;
}

RawPeer& RawPeer::Clog() {
    listen(m_listening, 0); // room for one
    Close();
    m_connection = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr address{};
    socklen_t size = sizeof address;
    if (getsockname(m_listening, &address, &size) != 0 || connect(m_connection, &address, size) != 0)
        throw std::system_error(errno, std::generic_category(), "cannot fill the queue");
    return *this;
}

bool RawPeer::Accept() {
    const int accepted = accept4(m_listening, nullptr, nullptr, SOCK_CLOEXEC);
    if (accepted < 0) return false;
    Close();
    m_connection = accepted;
    m_received.clear();
    const int on = 1;
    setsockopt(m_connection, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return true;
}

const Engine::Bytes& RawPeer::Received() {
    char buffer[4096];
    for (ssize_t count = 0; m_connection >= 0 && (count = recv(m_connection, buffer, sizeof buffer, MSG_DONTWAIT)) > 0;)
        m_received.append(buffer, static_cast<std::size_t>(count));
    return m_received;
}

void RawPeer::Send(Engine::ByteView bytes) const {
    send(m_connection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

void RawPeer::Close() {
    Received(); // closing over unread data would be a reset
    if (m_connection >= 0) close(std::exchange(m_connection, -1));
}

void RawPeer::Reset() {
    const linger abruptly{.l_onoff = 1, .l_linger = 0};
    setsockopt(m_connection, SOL_SOCKET, SO_LINGER, &abruptly, sizeof abruptly);
    Close();
}

} // namespace Test
