#include "net/listener/HttpExchange.h"

#include "engine/base/types/Type.h"

namespace VEXA::Network {
namespace {

using namespace Engine;

constexpr int LowestStatus = 200;
constexpr int LowestUnsuccessfulStatus = 300;
constexpr int InternalErrorStatus = 500;
constexpr int HighestStatus = 999;

} // namespace

ENGINE_REGISTER(IncomingRequest);
ENGINE_REGISTER(OutgoingResponse);

void IncomingRequest::Describe(Type<IncomingRequest>& type) {
    type.Property("method", &IncomingRequest::method)
        .Property("url", &IncomingRequest::url)
        .Property("localPath", &IncomingRequest::localPath)
        .Property("queries", &IncomingRequest::queries)
        .Property("body", &IncomingRequest::body)
        .Method("GetHeader(name)", [](IncomingRequest& self, std::string_view name) { return self.headers.Get(name); });
}

void OutgoingResponse::Describe(Type<OutgoingResponse>& type) {
    type.Property("status", &OutgoingResponse::Status, &OutgoingResponse::SetStatus)
        .Property("closed", &OutgoingResponse::Closed)
        .Method("SetHeader(name, value)", &OutgoingResponse::SetHeader)
        .Method("Write(bytes)", &OutgoingResponse::Write)
        .Method("Close()", &OutgoingResponse::Close);
}

OutgoingResponse::Content& OutgoingResponse::Open() {
    if (!m_send) throw Error("the response has been closed");
    return m_content;
}

void OutgoingResponse::SetStatus(int status) {
    if (status < LowestStatus || status > HighestStatus) throw Error("{} is not the status of an answer", status);
    Open().status = status;
}

void OutgoingResponse::SetHeader(std::string_view name, std::string_view value) {
    if (!CurlQuarn::FitsOnHeaderLine(name) || !CurlQuarn::FitsOnHeaderLine(value))
        throw Error("a header cannot hold a line break");
    Open().headers.Set(name, value);
}

void OutgoingResponse::Write(ByteView bytes) {
    Open().body += bytes;
}

void OutgoingResponse::Close() {
    if (!m_send) return;
    std::exchange(m_send, nullptr)(std::move(m_content));
    m_closed.Complete();
}

void OutgoingResponse::CloseAsFailed() {
    if (m_send && m_content.status < LowestUnsuccessfulStatus) m_content = {.status = InternalErrorStatus};
    Close();
}

} // namespace VEXA::Network
