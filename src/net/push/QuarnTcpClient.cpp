#include "net/push/QuarnTcpClient.h"

#include "core/log/LogTool.h"
#include "engine/base/Log.h"
#include "engine/base/async/MainThread.h"
#include "engine/base/async/ThreadPool.h"
#include "engine/base/types/Type.h"
#include "net/push/TcpStream.h"

#include <pthread.h>

namespace VEXA::Network {
namespace {

using namespace Engine;
using Debug::LogTool;

constexpr std::string_view Tag = "Tcp";

} // namespace

ENGINE_REGISTER(QuarnTcpClient);

void QuarnTcpClient::Describe(Type<QuarnTcpClient>& type) {
    type.Base<Component>()
        .Field("m_connectTimeout", &QuarnTcpClient::m_connectTimeout)
        .Field("m_streamTimeout", &QuarnTcpClient::m_streamTimeout)
        .Field("m_maxRetryCount", &QuarnTcpClient::m_maxRetryCount)
        .Property("OnConnected", &QuarnTcpClient::OnConnected)
        .Property("OnDisconnected", &QuarnTcpClient::OnDisconnected)
        .Property("OnReconnectFailed", &QuarnTcpClient::OnReconnectFailed)
        .Property("Connected", &QuarnTcpClient::Connected)
        .Method("ConnectAsync(host, port)", &QuarnTcpClient::ConnectAsync)
        .Method("Reconnect(reset = false)", &QuarnTcpClient::Reconnect)
        .Method("Disconnect(complete = false)", &QuarnTcpClient::Disconnect);
}

void QuarnTcpClient::ConnectAsync(std::string host, int port) {
    m_host = std::move(host);
    m_port = port;
    if (m_isConnecting || m_stream) return LogTool::LogError(Tag, "disconnect the previous connection first");
    Close();
    m_complete = false;
    m_retryCount = 0;
    Connect();
}

Task<> QuarnTcpClient::Connect() {
    if (m_retryCount < 1) LogTool::LogInfo(Tag, "connecting to {}:{}", m_host, m_port);
    else LogTool::LogWarning(Tag, "reconnecting to {}:{}", m_host, m_port);

    m_isConnecting = true;
    const std::stop_token calledOff = m_taskCancelSource.get_token();
    try {
        const auto stream = std::make_shared<TcpStream>(std::chrono::seconds(m_streamTimeout));
        const TcpStream::Outcome outcome = co_await ThreadPool::Start(std::bind_front(
            &TcpStream::Connect, stream, m_host, m_port, std::chrono::seconds(m_connectTimeout), calledOff));
        if (calledOff.stop_requested()) co_return;
        if (outcome == TcpStream::Outcome::Connected) co_return Adopt(stream);
        if (outcome == TcpStream::Outcome::Failed)
            LogTool::LogWarning(Tag, "failed to connect to {}:{}", m_host, m_port);
        else LogTool::LogWarning(Tag, "connect to {}:{} timeout", m_host, m_port);
    } catch (const std::exception& failure) {
        LogTool::LogWarning(Tag, "failed to connect to {}:{}\n{}", m_host, m_port, failure.what());
    }
    if (!calledOff.stop_requested()) ReconnectNow(false);
}

void QuarnTcpClient::Adopt(std::shared_ptr<TcpStream> stream) {
    m_isConnecting = false;
    m_stream = std::move(stream);
    const std::stop_token calledOff = m_taskCancelSource.get_token();
    OnConnect(m_retryCount >= 1);
    if (calledOff.stop_requested()) return;
    m_retryCount = 0;
    m_sendTask = StartLoop(&QuarnTcpClient::SendImpl, "send to");
    m_receiveTask = StartLoop(&QuarnTcpClient::ReceiveImpl, "receive from");
}

void QuarnTcpClient::OnConnect(bool reconnect) {
    if (reconnect) LogTool::LogWarning(Tag, "reconnected as {}", m_stream->LocalEndPoint());
    else LogTool::LogInfo(Tag, "connected as {}", m_stream->LocalEndPoint());
    OnConnected.Raise(reconnect);
}

// `this` stays valid for as long as the token is not stopped: tear-down stops it, and joins the thread.
std::thread QuarnTcpClient::StartLoop(Pass pass, std::string_view action) {
    return std::thread([this, pass, action, stream = m_stream, stop = m_taskCancelSource.get_token(),
                        mainThread = MainThread::GetScheduler()] {
        pthread_setname_np(pthread_self(), "net-tcp");
        try {
            while (!stop.stop_requested()) (this->*pass)(*stream, stop);
        } catch (const std::exception& failure) {
            mainThread.Post([this, action, stop, reason = std::string(failure.what())] {
                if (stop.stop_requested()) return;
                LogTool::LogWarning(Tag, "failed to {} {}:{}\n{}", action, m_host, m_port, reason);
                ReconnectNow(false);
            });
        }
    });
}

void QuarnTcpClient::Reconnect(bool reset) {
    if (m_complete) return;
    MainThread::Post([this, reset, calledOff = m_taskCancelSource.get_token()] {
        if (!calledOff.stop_requested()) ReconnectNow(reset);
    });
}

void QuarnTcpClient::ReconnectNow(bool reset) {
    if (reset) m_retryCount = 0;
    Close();
    const std::stop_token calledOff = m_taskCancelSource.get_token();
    Contained([this] { OnDisconnect(); });
    if (calledOff.stop_requested()) return;

    if (++m_retryCount > m_maxRetryCount) {
        LogTool::LogError(Tag, "failed to connect to {}:{} after {} retries", m_host, m_port, m_maxRetryCount);
        return OnReconnectFail();
    }
    LogTool::LogWarning(Tag, "try reconnecting after {} seconds", m_retryCount);
    StartRoutine(ConnectLater(m_retryCount, calledOff));
}

FrameRoutine QuarnTcpClient::ConnectLater(int seconds, std::stop_token calledOff) {
    co_await Wait::RealSeconds(static_cast<float>(seconds));
    if (!calledOff.stop_requested()) Connect();
}

Task<> QuarnTcpClient::Disconnect(bool complete) {
    m_complete = complete;
    Close();
    co_return OnDisconnect();
}

void QuarnTcpClient::Close() {
    std::exchange(m_taskCancelSource, {}).request_stop();
    m_isConnecting = false;
    if (m_stream) std::exchange(m_stream, nullptr)->Close();
    for (std::thread* loop : {&m_sendTask, &m_receiveTask})
        if (loop->joinable()) loop->join();
}

void QuarnTcpClient::TearDown() {
    Component::TearDown();
    m_complete = true;
    Close();
    OnConnected.Clear();
    OnDisconnected.Clear();
    OnReconnectFailed.Clear();
}

} // namespace VEXA::Network
