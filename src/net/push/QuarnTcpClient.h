#pragma once

#include "engine/base/async/Task.h"
#include "engine/scene/Component.h"

#include <thread>

namespace VEXA::Network {

class TcpStream;

/// Keeps one outgoing TCP connection. While connected it runs a send loop and a receive loop, each on a thread of
/// its own; after any failure it reconnects, waiting a second longer each time, until the retries are used up.
/// Everything but the two loops happens on the main thread.
class QuarnTcpClient : public Engine::Component {
public:
    /// Seconds to wait for a connection, and for the peer to send or to take something.
    int m_connectTimeout = 5;
    int m_streamTimeout = 10;
    int m_maxRetryCount = 5;

    /// The argument is true for a reconnection. Nothing is sent before the handlers have run.
    Engine::Event<bool> OnConnected;
    Engine::Event<> OnDisconnected;
    Engine::Event<> OnReconnectFailed;

    /// Begins anew, with every retry available. While connecting or connected it logs an error, and only changes
    /// the address that reconnects use.
    void ConnectAsync(std::string host, int port);

    /// Disconnects at the start of the next frame and tries again, unless a complete disconnect is in force.
    /// `reset` begins a fresh series of retries.
    void Reconnect(bool reset = false);

    /// Also calls off a connect or a reconnect that is under way. After a complete disconnect only `ConnectAsync`
    /// connects again. The loops end promptly, so the task is done at once.
    Engine::Task<> Disconnect(bool complete);

    bool Connected() const { return m_stream != nullptr; }

    static void Describe(Engine::Type<QuarnTcpClient>& type);

protected:
    virtual void OnConnect(bool reconnect);
    virtual void OnReconnectFail() { OnReconnectFailed.Raise(); }
    virtual void OnDisconnect() { OnDisconnected.Raise(); }

    /// One pass of a loop, on its thread; a failure ends the connection. A pass that waits for anything but the
    /// stream has to watch `stop`.
    virtual void SendImpl(TcpStream& stream, const std::stop_token& stop) = 0;
    virtual void ReceiveImpl(TcpStream& stream, const std::stop_token& stop) = 0;

    void TearDown() override;

private:
    using Pass = void (QuarnTcpClient::*)(TcpStream&, const std::stop_token&);

    Engine::Task<> Connect();
    void Adopt(std::shared_ptr<TcpStream> stream);
    std::thread StartLoop(Pass pass, std::string_view action);

    void ReconnectNow(bool reset);
    Engine::FrameRoutine ConnectLater(int seconds, std::stop_token calledOff);
    void Close();

    bool m_complete = false;
    bool m_isConnecting = false;
    int m_retryCount = 0;
    std::string m_host;
    int m_port = 0;

    /// Whatever is under way holds a token of this, and stands down when it is stopped. Each `Close` renews it.
    std::stop_source m_taskCancelSource;
    std::shared_ptr<TcpStream> m_stream;
    std::thread m_sendTask;
    std::thread m_receiveTask;
};

} // namespace VEXA::Network
