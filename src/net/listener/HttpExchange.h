#pragma once

#include "engine/base/async/Task.h"
#include "engine/base/io/Bytes.h"
#include "net/http/HeaderDict.h"

namespace VEXA::Network {

/// A request that has reached the local server, body and all.
struct IncomingRequest : std::enable_shared_from_this<IncomingRequest> {
    std::string method;
    std::string url;

    /// Without the query, and with its escapes decoded.
    std::string localPath;
    Engine::OrderedMap<std::string, std::string> queries;
    CurlQuarn::HeaderDict headers;
    Engine::Bytes body;

    static void Describe(Engine::Type<IncomingRequest>& type);
};

/// The answer to one. It leaves as a whole when it is closed, and cannot be changed after that.
class OutgoingResponse : public std::enable_shared_from_this<OutgoingResponse> {
public:
    struct Content {
        int status = 200;
        CurlQuarn::HeaderDict headers;
        Engine::Bytes body;
    };
    using Sender = std::function<void(Content)>;

    explicit OutgoingResponse(Sender send) : m_send(std::move(send)) {}

    int Status() const { return m_content.status; }

    // These throw once the response is closed, and for what HTTP cannot carry.
    void SetStatus(int status);
    void SetHeader(std::string_view name, std::string_view value);
    void Write(Engine::ByteView bytes);

    /// Harmless when repeated.
    void Close();

    /// Closes the response of a handler that has failed, so that it does not pass for a success.
    void CloseAsFailed();

    /// Done once the response is closed: what a handler returns when it is going to answer later.
    Engine::Task<> Closed() const { return m_closed.GetTask(); }

    static void Describe(Engine::Type<OutgoingResponse>& type);

private:
    Content& Open();

    Content m_content;
    Sender m_send;
    Engine::TaskSource<> m_closed;
};

} // namespace VEXA::Network
