/*
 * Runs a push server on a loopback port, with one thread that does the socket work and owns the
 * players. A connection cuts incoming bytes into envelopes and hands them to the hub, which first
 * demands a valid greeting and then handles acknowledgements, heartbeats and test pushes. Pushed
 * messages are numbered for each player and kept until acknowledged, so they survive a lost
 * connection. The public methods may be called from other threads, as they post their work to the
 * hub's thread and wait for it.
 */
#include "server/PushServer.h"

#include "engine/base/Error.h"
#include "net/push/PushWire.h"
#include "proto/schemas/push.pb.h"
#include "server/Accounts.h"

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/write.hpp>

#include <deque>
#include <future>
#include <thread>

namespace Sample {
namespace {

using namespace VEXA::Network;
using namespace VEXA::Proto;
using asio::ip::tcp;

// The type name travels with the payload, and PayloadAs compares it to tell messages apart.
Message EnvelopeOf(const google::protobuf::Message& message) {
    return PushWire::Wrap(message.GetTypeName(), message.SerializeAsString());
}

// Another type gives nothing, so callers can try one type after another. A payload that does not
// parse throws, and Connection::Consume turns that into the end of reading.
template <class Payload>
std::optional<Payload> PayloadAs(const Message& envelope) {
    Payload payload;
    if (envelope.type() != payload.GetTypeName()) return std::nullopt;
    if (!payload.ParseFromString(PushWire::Unwrap(envelope))) throw Engine::Error("a damaged {}", envelope.type());
    return payload;
}

/// Lives as long as it is reading or writing.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    using Receiver = std::function<void(Connection&, const Message&)>;

    Connection(tcp::socket socket, Receiver receive) : m_socket(std::move(socket)), m_receive(std::move(receive)) {}

    // The callback holds a shared pointer to the connection. Once reading stops and no write is
    // pending, nothing holds it any more and the player's weak pointer expires.
    void Read() {
        m_socket.async_read_some(asio::buffer(m_buffer),
                                 [self = shared_from_this()](std::error_code failure, std::size_t count) {
                                     if (!failure && self->Consume(count)) self->Read();
                                 });
    }

    void Send(const Message& envelope) {
        Engine::Bytes frame;
        if (!PushWire::WriteFrame(envelope, frame)) return;
        m_outgoing.push_back(std::move(frame));
        // Only a frame that finds the queue empty starts a write. With one under way, Write goes
        // on to the next frame itself, so two writes never overlap on the socket.
        if (m_outgoing.size() == 1) Write();
    }

    /// The client closes the connection when it has read this. Until then, nothing that it sends counts.
    void Dismiss(ErrorPush reason, const std::string& textKey) {
        Kick kick;
        kick.set_reason(reason);
        kick.set_ban_reason(textKey);
        Send(EnvelopeOf(kick));
        m_isDismissed = true;
    }

    /// Empty until the connection has been introduced.
    std::string openId;

private:
    bool Consume(std::size_t count) try {
        m_frames.Append({m_buffer.data(), count});
        // One read may complete several envelopes or none. After a dismissal they are still taken
        // out of the reader, but dropped.
        while (const auto envelope = m_frames.Take())
            if (!m_isDismissed) m_receive(*this, *envelope);
        return true;
    } catch (const Engine::Error&) {
        return false;
    }

    void Write() {
        asio::async_write(m_socket, asio::buffer(m_outgoing.front()),
                          [self = shared_from_this()](std::error_code failure, std::size_t) {
                              // The frame stays in the queue until now because async_write does
                              // not copy its buffer. Appending to a deque leaves references to its
                              // elements valid, so Send may add frames meanwhile.
                              self->m_outgoing.pop_front();
                              if (!failure && !self->m_outgoing.empty()) self->Write();
                          });
    }

    tcp::socket m_socket;
    Receiver m_receive;
    std::array<char, 4096> m_buffer{};
    PushWire::FrameReader m_frames;
    std::deque<Engine::Bytes> m_outgoing;
    bool m_isDismissed = false;
};

struct Player {
    std::weak_ptr<Connection> connection;
    int lastSeq = 0;
    std::map<int, Message> unacknowledged;

    void Push(const google::protobuf::Message& message) {
        // Stored before any sending, so a player who is offline gets it on the next connection.
        // The first message has number 1.
        Message& envelope = unacknowledged[++lastSeq] = EnvelopeOf(message);
        envelope.set_seq(lastSeq);
        if (const auto open = connection.lock()) open->Send(envelope);
    }
};

using Players = std::map<std::string, Player>;

} // namespace

class PushServer::Hub {
public:
    explicit Hub(const Accounts& accounts) : m_accounts(accounts) {
        // Accepting starts before the thread does, because run() returns at once when the context
        // has no work.
        Accept();
        m_thread = std::jthread([this] { m_io.run(); });
    }

    // Stopping makes run() return. The thread is the last member and so is destroyed first, which
    // joins it while the members that it uses still exist.
    ~Hub() { m_io.stop(); }

    int Port() const { return m_port; }

    /// Runs `work` on the server's thread, which alone touches the players, and waits for its result.
    template <class Work>
    auto WithPlayers(Work work) {
        // Capturing `work` by reference is sound because this call waits for the result. It must
        // not be made on the hub's own thread, which would then wait for itself.
        std::packaged_task<decltype(work(m_players))()> task([&] { return work(m_players); });
        auto result = task.get_future();
        asio::post(m_io, [task = std::move(task)]() mutable { task(); });
        return result.get();
    }

private:
    void Accept() {
        m_acceptor.async_accept([this](std::error_code failure, tcp::socket socket) {
            if (!failure) std::make_shared<Connection>(std::move(socket), std::bind_front(&Hub::Receive, this))->Read();
            Accept();
        });
    }

    void Receive(Connection& connection, const Message& envelope) {
        // A first message of another type counts as an empty greeting. Its empty token belongs to
        // nobody, so the connection is dismissed.
        if (connection.openId.empty()) return Admit(connection, PayloadAs<CsConnect>(envelope).value_or(CsConnect()));
        if (const auto acknowledgement = PayloadAs<MessageAck>(envelope)) {
            // Erasing a number that is not there does nothing, so a repeated acknowledgement is
            // harmless.
            m_players[connection.openId].unacknowledged.erase(acknowledgement->seq());
        } else if (const auto heartbeat = PayloadAs<CsHeartbeat>(envelope)) {
            ScHeartbeat answer;
            answer.set_time_ms_client(heartbeat->time_ms_client());
            answer.set_time_ms_server(UtcMs());
            connection.Send(EnvelopeOf(answer));
        } else if (const auto probe = PayloadAs<TestPush>(envelope)) {
            m_players[connection.openId].Push(*probe);
        }
    }

    void Admit(Connection& connection, const CsConnect& greeting) {
        if (greeting.world_id() != WorldId || !m_accounts.IsTokenOf(greeting.open_id(), greeting.access_token()))
            return connection.Dismiss(ErrorPush_Unknow, "Kick_NotSignedIn");

        connection.openId = greeting.open_id();
        Player& player = m_players[connection.openId];
        // The new connection takes the player's place before the earlier one is told to go, so
        // pushes from here on reach only the new one.
        if (const auto earlier = std::exchange(player.connection, connection.weak_from_this()).lock())
            earlier->Dismiss(ErrorPush_KickOtherSessionLogin, "Kick_OtherLogin");

        ScConnect welcome;
        welcome.set_session_id(++m_connectionCount);
        // The last number used so far, including messages that are about to be sent again.
        welcome.set_seq_sc(player.lastSeq);
        connection.Send(EnvelopeOf(welcome));
        // The map is ordered by number, so the messages go out again in their first order and with
        // their old numbers.
        for (const auto& [seq, envelope] : player.unacknowledged) connection.Send(envelope);
    }

    // Held by reference, so the accounts must outlive the hub.
    const Accounts& m_accounts;
    asio::io_context m_io;
    // Port 0 lets the system pick a free one. The next member reads which it was, and so must be
    // declared after this.
    tcp::acceptor m_acceptor{m_io, {asio::ip::address_v4::loopback(), 0}};
    const int m_port = m_acceptor.local_endpoint().port();
    Players m_players;
    int m_connectionCount = 0;
    std::jthread m_thread;
};

std::int64_t UtcMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

PushServer::PushServer(const Accounts& accounts) : m_hub(std::make_unique<Hub>(accounts)) {}

PushServer::~PushServer() = default;

std::string PushServer::Url() const {
    return fmt::format("tcp://127.0.0.1:{}", m_hub->Port());
}

void PushServer::Push(const std::string& openId, const google::protobuf::Message& message) {
    m_hub->WithPlayers([&](Players& players) { players[openId].Push(message); });
}

bool PushServer::IsOnline(const std::string& openId) const {
    // Asking about an unknown id creates an empty player, whose connection counts as expired. The
    // answer is false and OnlineCount does not change.
    return m_hub->WithPlayers([&](Players& players) { return !players[openId].connection.expired(); });
}

int PushServer::OnlineCount() const {
    const auto isOnline = [](const auto& entry) { return !entry.second.connection.expired(); };
    return static_cast<int>(
        m_hub->WithPlayers([&](Players& players) { return std::ranges::count_if(players, isOnline); }));
}

int PushServer::UnacknowledgedCount(const std::string& openId) const {
    return static_cast<int>(
        m_hub->WithPlayers([&](Players& players) { return players[openId].unacknowledged.size(); }));
}

} // namespace Sample
