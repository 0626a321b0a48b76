#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace google::protobuf {
class Message;
}

namespace Sample {

class Accounts;

inline constexpr std::uint32_t WorldId = 1;

/// The server's clock, in milliseconds since the epoch.
std::int64_t UtcMs();

/// The server's end of the push channel, on a free loopback port and a thread of its own. A connection has to begin
/// with a player's valid token, and takes the place of that player's earlier one. A `TestPush` is pushed back to
/// its sender. Any thread may call.
class PushServer {
public:
    explicit PushServer(const Accounts& accounts);
    ~PushServer();

    std::string Url() const;

    /// Sends a numbered message now, if the player is connected, and on each new connection until it is acknowledged.
    void Push(const std::string& openId, const google::protobuf::Message& message);

    bool IsOnline(const std::string& openId) const;
    int OnlineCount() const;
    int UnacknowledgedCount(const std::string& openId) const;

private:
    class Hub;

    std::unique_ptr<Hub> m_hub;
};

} // namespace Sample
