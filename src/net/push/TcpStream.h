#pragma once

#include "engine/base/io/Bytes.h"

#include <chrono>
#include <memory>
#include <span>
#include <stop_token>

namespace VEXA::Network {

/// An outgoing TCP connection with blocking calls. One thread may read while another writes and a third closes.
/// Every failure throws, and none raises a signal.
class TcpStream {
public:
    using Duration = std::chrono::milliseconds;
    enum class Outcome { Connected, TimedOut, Failed };

    /// `timeout` limits each wait of a read or a write; 0 or less is no limit.
    explicit TcpStream(Duration timeout);
    ~TcpStream();

    /// Gives up at once when `stop` is requested.
    Outcome Connect(const std::string& host, int port, Duration limit, const std::stop_token& stop);

    /// "address:port" of this end.
    std::string LocalEndPoint() const;

    /// At least one byte: a peer that has closed the connection is a failure.
    std::size_t ReadSome(std::span<char> buffer);
    void Write(Engine::ByteView bytes);

    /// Makes a read or a write that is waiting fail, and every later one.
    void Close();

private:
    struct Socket;

    void AwaitReady(short event);

    std::unique_ptr<Socket> m_socket;
    Duration m_timeout;
};

} // namespace VEXA::Network
