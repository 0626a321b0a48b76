#include "net/listener/HttpServer.h"

#include "core/log/LogTool.h"
#include "engine/base/async/MainThread.h"
#include "engine/base/types/Type.h"
#include "net/http/Secrets.h"
#include "net/http/Uri.h"
#include "net/listener/HttpListener.h"

namespace VEXA::Network {
namespace {

using namespace Engine;
using Debug::LogTool;

constexpr std::string_view Tag = "HttpServer";
constexpr std::string_view LoopbackAddress = "127.0.0.1";
constexpr std::string_view EveryAddress = "0.0.0.0";

/// Takes an answer from the main thread to the listener's thread that waits for it.
class Mailbox {
public:
    void Put(OutgoingResponse::Content content) {
        const std::lock_guard lock(m_mutex);
        m_content = std::move(content);
        m_filled.notify_one();
    }

    std::optional<OutgoingResponse::Content> Await(const std::stop_token& stop) {
        std::unique_lock lock(m_mutex);
        m_filled.wait(lock, stop, [this] { return m_content.has_value(); });
        return std::move(m_content);
    }

private:
    std::mutex m_mutex;
    std::condition_variable_any m_filled;
    std::optional<OutgoingResponse::Content> m_content;
};

std::shared_ptr<IncomingRequest> Read(const httplib::Request& received) {
    const auto request = std::make_shared<IncomingRequest>();
    request->method = received.method;
    request->url = fmt::format("http://{}{}", received.get_header_value("Host"), received.target);
    request->localPath = received.path;
    request->body = received.body;
    for (const auto& [name, value] : received.params) request->queries[name] = value;
    for (const auto& [name, value] : received.headers) request->headers.Set(name, value);
    return request;
}

void Send(std::optional<OutgoingResponse::Content> content, httplib::Response& response) {
    constexpr int UnavailableStatus = 503;
    response.status = content ? content->status : UnavailableStatus;
    if (!content) return;
    content->headers.Remove("Content-Length"); // the listener counts for itself
    for (const auto& [name, value] : content->headers) response.set_header(name, value);
    response.body = std::move(content->body);
}

/// Ends as the task does that a handler has returned, if any. One that is given up counts as failed, or it would
/// hold up every later request.
Task<> EndOf(const Value& result) {
    struct Watch {
        ~Watch() { ended.Fail(std::make_exception_ptr(Error("the handler's task was given up"))); }
        TaskSource<> ended;
    };
    TaskState* task = result.Instance<TaskState>();
    if (!task) return {};
    const auto watch = std::make_shared<Watch>();
    task->OnDone([watch, task] { task->IsFailed() ? watch->ended.Fail(task->Failure()) : watch->ended.Complete(); });
    return watch->ended.GetTask();
}

} // namespace

ENGINE_REGISTER(HttpServer);

void HttpServer::Describe(Type<HttpServer>& type) {
    DescribeManager(type)
        .Field("m_port", &HttpServer::m_port)
        .Field("m_localonly", &HttpServer::m_localonly)
        .Method("StartServer()", &HttpServer::StartServer)
        .Method("RegisterRouter(localPath, func)", &HttpServer::RegisterRouter)
        .Method("UnregisterRouter(localPath)", &HttpServer::UnregisterRouter)
        .Method("BuildUrl(localPath, queries)", &HttpServer::BuildUrl);
}

HttpServer::HttpServer() = default;
HttpServer::~HttpServer() = default;

Task<> HttpServer::InitSingleton() {
    StartServer();
    return SingletonBehaviour::InitSingleton();
}

Task<> HttpServer::UninitSingleton() {
    StopServer();
    return SingletonBehaviour::UninitSingleton();
}

void HttpServer::TearDown() {
    SingletonBehaviour::TearDown();
    StopServer();
}

void HttpServer::StartServer() {
    if (m_httpListener || m_abort) return;
    auto listener = std::make_unique<HttpListener>();
    listener->HandleTheRest([self = Handle<HttpServer>(this), mainThread = MainThread::GetScheduler(),
                             stop = listener->Stopping()](const httplib::Request& received, httplib::Response& answer) {
        const auto mailbox = std::make_shared<Mailbox>();
        mainThread.Post([self, mailbox, request = Read(received)] {
            if (self)
                self->Accept({request, std::make_shared<OutgoingResponse>(std::bind_front(&Mailbox::Put, mailbox))});
        });
        Send(mailbox->Await(stop), answer);
    });

    const std::optional<int> port = listener->Start(std::string(m_localonly ? LoopbackAddress : EveryAddress), m_port);
    if (!port) return LogTool::LogWarning(Tag, "HttpServer failes to listen on {}", m_port);
    m_port = *port;
    m_httpListener = std::move(listener);
    LogTool::LogInfo(Tag, "HttpServer starts to listen on {}", m_port);
}

void HttpServer::StopServer() {
    m_abort = true;
    m_httpListener.reset();
    m_routes.clear();
    // Closing them also ends a handler that waits for its own response.
    for (const Exchange& exchange : std::exchange(m_waiting, {})) exchange.response->Close();
}

void HttpServer::RegisterRouter(std::string localPath, RouterFunc func) {
    m_routes.insert_or_assign(std::move(localPath), std::move(func));
}

std::string HttpServer::BuildUrl(std::string_view localPath,
                                 const OrderedMap<std::string, std::string>& queries) const {
    return fmt::format("http://{}:{}{}{}", LoopbackAddress, m_port, localPath, PlainQuery(queries, std::identity()));
}

void HttpServer::Accept(Exchange exchange) {
    if (m_abort) return;
    m_waiting.push_back(std::move(exchange));
    if (m_waiting.size() == 1) ServeWaiting();
}

Task<> HttpServer::ServeWaiting() {
    while (!m_waiting.empty()) {
        co_await Serve(m_waiting.front());
        if (!m_abort) m_waiting.pop_front();
    }
}

Task<> HttpServer::Serve(Exchange exchange) {
    const auto& [request, response] = exchange;
    try {
        const auto route = m_routes.find(request->localPath);
        if (route != m_routes.end() && route->second) {
            const Task<> handled = EndOf(RouterFunc(route->second)(*request, *response));
            co_await handled;
        }
        response->Close();
    } catch (const std::exception& failure) {
        LogTool::LogWarning(Tag, "Error when handle {}: {}", CurlQuarn::Secrets::Masked(request->url), failure.what());
        response->CloseAsFailed();
    }
}

} // namespace VEXA::Network
