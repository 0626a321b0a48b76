#pragma once

#include "engine/base/io/Bytes.h"

namespace Test {

/// The far end of a TCP connection on a free loopback port, played by the test byte for byte. It has no thread and
/// never waits: ask it from `RunUntil`.
class RawPeer {
public:
    RawPeer();
    RawPeer(const RawPeer&) = delete;
    ~RawPeer();

    int Port() const { return m_port; }
    std::string Url(std::string_view path = "/") const;

    /// Until `Listen` the port is reserved, and refuses connections.
    RawPeer& Listen();

    /// Listens with its queue of connections full, so that a further one is neither taken nor refused.
    RawPeer& Clog();

    /// Takes a connection that is waiting, in place of the one it has.
    bool Accept();

    /// All that has arrived on this connection.
    const Engine::Bytes& Received();
    void Send(Engine::ByteView bytes) const;

    void Close();
    void Reset();

private:
    int m_listening;
    int m_connection = -1;
    int m_port = 0;
    Engine::Bytes m_received;
};

} // namespace Test
