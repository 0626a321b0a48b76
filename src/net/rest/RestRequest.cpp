#include "net/rest/RestRequest.h"

#include "core/log/LogTool.h"
#include "core/lua/LuaManager.h"
#include "core/util/Text.h"
#include "engine/base/Time.h"
#include "engine/base/io/Documents.h"
#include "engine/base/io/Lz4.h"
#include "engine/base/types/Type.h"
#include "net/http/curl/CurlEasy.h"
#include "net/http/curl/CurlMultiUpdater.h"
#include "net/rest/RestManager.h"
#include "net/rest/RestWire.h"
#include "proto/ProtoExtension.h"
#include "proto/schemas/rest.pb.h"

namespace VEXA::Network::Rest {
namespace {

using namespace Engine;
using CurlQuarn::CurlEasy;
using CurlQuarn::CurlMultiUpdater;
using Lua::LuaManager;

constexpr int LowestFailureStatus = 300;

/// Numbers the requests, across resets.
struct Sequence final : Service {
    std::uint32_t Seq = 0;
};

std::string_view WithoutSlashes(std::string_view path) {
    return Utility::Text::Trim(path, "/");
}

template <class Interface>
Handle<Object> Weakly(Interface* given) {
    const auto* object = dynamic_cast<const Object*>(given);
    if (given && !object) throw Error("a request can only refer to an engine object");
    return object;
}

template <class Interface>
Interface* Reach(Handle<Object> weak) {
    return dynamic_cast<Interface*>(weak.Get());
}

/// These two would end the argument. What else a URL cannot hold is escaped by the transfer.
std::string EscapeSeparators(std::string_view text) {
    std::string escaped;
    for (const char letter : text) {
        if (letter == '&' || letter == '#') escaped += fmt::format("%{:02X}", static_cast<int>(letter));
        else escaped += letter;
    }
    return escaped;
}

void SetMessageBody(CurlEasy& transfer, Bytes encoded) {
    const bool isCompressed = encoded.size() > RestWire::CompressThreshold;
    transfer.contentType = isCompressed ? RestWire::CompressedMessageType : RestWire::MessageType;
    transfer.outData = isCompressed ? Lz4::Compress(encoded) : std::move(encoded);
}

/// What `work` gives, or false after its failure has been logged.
template <class Work>
bool Guarded(Work work) {
    try {
        return work();
    } catch (const std::exception& failure) {
        Debug::LogTool::LogError("Rest", failure);
        return false;
    }
}

/// Both the envelope and its payload. The response keeps the decoded table, so that is not made twice.
bool IsReadable(RestResponse& response) {
    return response.IsWellFormed() && Guarded([&] {
               response.LuaResource();
               return true;
           });
}

std::string JsonOf(std::string_view type, ByteView data) {
    const auto message = ProtoExtension::FromData(type, data);
    return message ? ProtoExtension::ToJson(*message) : "<unknown message>";
}

} // namespace

ENGINE_REGISTER_ENUM(AuthType, None, Client, Bearer);
ENGINE_REGISTER(RestRequest);

void RestRequest::Describe(Type<RestRequest>& type) {
    using Self = RestRequest;
    type.Constructor<std::string_view, std::string_view, RestParams*, IErrorHandler*>(
            "(serverUrl, resourceName, restParams, errorHandler)")
        .Property("ResourceName", &Self::ResourceName)
        .Property("Path", &Self::Path)
        .Property("FrameCount", &Self::FrameCount)
        .Method("Copy()", &Self::Copy)
        .Method("AddHeader(key, value)", &Self::AddHeader)
        .Method("SetHolder(holder)", &Self::SetHolder)
        .Method("SetErrorHandler(errorHandler)", &Self::SetErrorHandler)
        .Method("TimeOut(seconds)", &Self::TimeOut)
        .Method("MaxRetry(count)", &Self::MaxRetry)
        .Method("WaitForResult(wait)", &Self::WaitForResult)
        .Method("WithClientAuth()", &Self::WithClientAuth)
        .Method("WithBearerAuth()", &Self::WithBearerAuth)
        .Method("WithTag(tag)", &Self::WithTag)
        .Method("Filter(key, value)", &Self::Filter)
        .Method("Query(key, value)", &Self::Query)
        .Method("Page(pageNumber, pageSize)", static_cast<Self& (Self::*)(int, int)>(&Self::Page))
        .Method("Page(pageNumber)", static_cast<Self& (Self::*)(int)>(&Self::Page))
        .Method("SetPageSize(pageSize)", &Self::SetPageSize)
        .Method("One(id)", &Self::One)
        .Method("List(path)", &Self::List)
        .Method("Get(onSucceed, onFailed, onFatal)", &Self::Get)
        .Method("Post(parameters, onSucceed, onFailed, onFatal)", &Self::Post)
        .Method("Put(parameters, onSucceed, onFailed, onFatal)", &Self::Put)
        .Method("Patch(parameters, onSucceed, onFailed, onFatal)", &Self::Patch)
        .Method("Delete(onSucceed, onFailed, onFatal)", &Self::Delete)
        .Method("GetCS(onSucceed, onFailed, onFatal)", &Self::GetCS)
        .Method("PostCS(parameters, onSucceed, onFailed, onFatal)", &Self::PostCS)
        .Method("PutCS(parameters, onSucceed, onFailed, onFatal)", &Self::PutCS)
        .Method("PatchCS(parameters, onSucceed, onFailed, onFatal)", &Self::PatchCS)
        .Method("DeleteCS(onSucceed, onFailed, onFatal)", &Self::DeleteCS);
}

RestRequest::RestRequest(std::string_view serverUrl, std::string_view resourceName, RestParams* restParams,
                         IErrorHandler* errorHandler)
    : FrameCount(Time::FrameCount()), m_serverUrl(WithoutSlashes(serverUrl)),
      m_resourceName(WithoutSlashes(resourceName)), m_restParams(Weakly(restParams)),
      m_headers{{"msgseq", std::to_string(Services::Use<Sequence>().Seq++)}, {"Accept", RestWire::MessageType}},
      m_errorHandler(Weakly(errorHandler)) {}

std::shared_ptr<RestRequest> RestRequest::Copy() const {
    ++Services::Use<Sequence>().Seq;
    const auto copy = std::make_shared<RestRequest>(*this);
    copy->m_outProtoType.reset();
    copy->FrameCount = Time::FrameCount();
    return copy;
}

RestRequest& RestRequest::AddHeader(const std::string& key, const Value& value) {
    m_headers[key] = value.ToString();
    return *this;
}

RestRequest& RestRequest::SetHolder(IRequestHolder* holder) {
    m_requestHolder = Weakly(holder);
    return *this;
}

RestRequest& RestRequest::SetErrorHandler(IErrorHandler* errorHandler) {
    m_errorHandler = Weakly(errorHandler);
    return *this;
}

RestRequest& RestRequest::TimeOut(int seconds) {
    m_timeOut = seconds;
    return *this;
}

RestRequest& RestRequest::MaxRetry(int count) {
    m_maxRetryCount = count;
    return *this;
}

RestRequest& RestRequest::WaitForResult(bool wait) {
    m_waitForResult = wait;
    return *this;
}

RestRequest& RestRequest::WithClientAuth() {
    m_authType = AuthType::Client;
    return *this;
}

RestRequest& RestRequest::WithBearerAuth() {
    m_authType = AuthType::Bearer;
    return *this;
}

RestRequest& RestRequest::WithTag(std::optional<std::string> tag) {
    m_tag = std::move(tag);
    return *this;
}

RestRequest& RestRequest::Filter(const Value& key, const Value& value) {
    const Table table(value.AsTable());
    const Value plain = table ? Documents::FromJson(LuaManager::Instance()->Bridge().JsonEncode(table)) : value;
    m_filterParams[key.ToString()] = plain;
    return *this;
}

RestRequest& RestRequest::Query(const Value& key, const Value& value) {
    m_extraQuery[key.ToString()] = value.ToString();
    return *this;
}

RestRequest& RestRequest::Page(int pageNumber) {
    m_pageNumber = pageNumber;
    return *this;
}

RestRequest& RestRequest::SetPageSize(int pageSize) {
    m_pageSize = pageSize;
    return *this;
}

RestRequest& RestRequest::One(const Value& id) {
    if (id.IsNone()) id.ThrowMisfit("a path segment");
    m_resourceName += fmt::format("/{}", WithoutSlashes(id.ToString()));
    return *this;
}

std::string RestRequest::Path() const {
    return fmt::format("{}/{}/", m_serverUrl, m_resourceName);
}

void RestRequest::Get(OnTable onSucceed, OnErrorTable onFailed, OnError onFatal) {
    Perform("GET", {}, ForScripts(onSucceed, onFailed, onFatal));
}

void RestRequest::Post(const Value& parameters, OnTable onSucceed, OnErrorTable onFailed, OnError onFatal) {
    Perform("POST", parameters, ForScripts(onSucceed, onFailed, onFatal));
}

void RestRequest::Put(const Value& parameters, OnTable onSucceed, OnErrorTable onFailed, OnError onFatal) {
    Perform("PUT", parameters, ForScripts(onSucceed, onFailed, onFatal));
}

void RestRequest::Patch(const Value& parameters, OnTable onSucceed, OnErrorTable onFailed, OnError onFatal) {
    Perform("PATCH", parameters, ForScripts(onSucceed, onFailed, onFatal));
}

void RestRequest::Delete(OnTable onSucceed, OnErrorTable onFailed, OnError onFatal) {
    Perform("DELETE", {}, ForScripts(onSucceed, onFailed, onFatal));
}

void RestRequest::GetCS(OnResponse onSucceed, OnError onFailed, OnError onFatal) {
    Perform("GET", {}, {onSucceed, onFailed, onFatal});
}

void RestRequest::PostCS(const Value& parameters, OnResponse onSucceed, OnError onFailed, OnError onFatal) {
    Perform("POST", parameters, {onSucceed, onFailed, onFatal});
}

void RestRequest::PutCS(const Value& parameters, OnResponse onSucceed, OnError onFailed, OnError onFatal) {
    Perform("PUT", parameters, {onSucceed, onFailed, onFatal});
}

void RestRequest::PatchCS(const Value& parameters, OnResponse onSucceed, OnError onFailed, OnError onFatal) {
    Perform("PATCH", parameters, {onSucceed, onFailed, onFatal});
}

void RestRequest::DeleteCS(OnResponse onSucceed, OnError onFailed, OnError onFatal) {
    Perform("DELETE", {}, {onSucceed, onFailed, onFatal});
}

RestRequest::Callbacks RestRequest::ForScripts(OnTable onSucceed, OnErrorTable onFailed, OnError onFatal) {
    const auto succeeded = [onSucceed](RestResponse& response) {
        const Table resource = response.LuaResource();
        if (const auto manager = RestManager::Instance()) manager->TriggerOnSucceedEvent(resource);
        if (onSucceed) onSucceed(resource);
    };
    const auto failed = [onFailed](RestError& error) { return onFailed && onFailed(error.LuaErrorRaw()); };
    return {succeeded, failed, std::move(onFatal)};
}

void RestRequest::Perform(std::string method, const Value& parameters, Callbacks callbacks) {
    const auto transfer = std::make_shared<CurlEasy>();
    transfer->method = std::move(method);
    transfer->uri = Path() + QueryText();
    transfer->connectionTimeout = m_timeOut;
    transfer->maxRetryCount = m_maxRetryCount;
    transfer->maxReceivedLength = RestWire::LargestBody;
    SetBody(*transfer, parameters);
    SetHeaders(*transfer);

    // The completion undoes exactly this, whatever has become of the request's settings or of the manager.
    const Handle<RestManager> counter = m_waitForResult ? RestManager::Instance() : nullptr;
    if (counter && counter->WaitCount < std::numeric_limits<int>::max()) ++counter->WaitCount;
    if (auto* holder = Reach<IRequestHolder>(m_requestHolder)) holder->AttachRequest(transfer);

    transfer->performCallback = [self = shared_from_this(), callbacks = std::move(callbacks), counter,
                                 heldBy = m_requestHolder, tag = m_tag](CurlQuarn::CurlCode code, CurlEasy& ended) {
        if (counter && counter->WaitCount > 0) --counter->WaitCount;
        if (auto* holder = Reach<IRequestHolder>(heldBy)) holder->DetachRequest(ended);
        self->Complete(code, ended, callbacks, tag);
    };

    const CurlMultiUpdater* updater = CurlMultiUpdater::Instance();
    if (updater && updater->DefaultMulti()) transfer->MultiPerform(*updater->DefaultMulti());
    else transfer->Abort();
}

std::string RestRequest::QueryText() const {
    std::string text;
    const auto add = [&](std::string_view key, std::string_view value) {
        text += fmt::format("{}{}={}", text.empty() ? '?' : '&', EscapeSeparators(key), EscapeSeparators(value));
    };
    if (m_pageNumber != NoPaging) add("page", std::to_string(m_pageNumber));
    if (m_pageSize != NoPaging) add("perPage", std::to_string(m_pageSize));
    if (!m_filterParams.empty()) add("filter", Documents::ToJson(Value::Map(m_filterParams)));
    for (const auto& [key, value] : m_extraQuery) add(key, value);
    return text;
}

void RestRequest::SetHeaders(Transfer& transfer) const {
    if (const auto* params = Reach<RestParams>(m_restParams); params && m_authType == AuthType::Bearer) {
        transfer.SetHeader("Authorization", "Token " + params->GetAccessToken().value_or(""));
        transfer.SetHeader("OpenId", params->GetOpenId().value_or(""));
        transfer.SetHeader("WorldId", std::to_string(params->GetWorldId()));
    }
    for (const auto& [key, value] : m_headers) transfer.SetHeader(key, value);
}

void RestRequest::SetBody(Transfer& transfer, const Value& parameters) {
    if (const Table table(parameters.AsTable()); table) return SetTableBody(transfer, table);
    if (const auto* message = parameters.Or<const google::protobuf::Message*>())
        return SetMessageBody(transfer, ProtoExtension::ByteString(*message));
    SetMapBody(transfer, parameters.Or<std::optional<ValueMap>>());
}

void RestRequest::SetTableBody(Transfer& transfer, const Table& table) {
    for (const auto& [key, value] : ClientCredentials()) table.Set(key, value);
    const auto lua = LuaManager::Instance();
    if (!lua) return;
    const auto prototype = table.Get("__prototype").To<std::optional<std::string>>();
    m_outProtoType = prototype;
    if (prototype && !prototype->empty())
        return SetMessageBody(transfer, lua->Bridge().ProtobufEncode(*prototype, table));
    transfer.contentType = RestWire::JsonType;
    transfer.outData = lua->Bridge().JsonEncode(table);
}

void RestRequest::SetMapBody(Transfer& transfer, std::optional<ValueMap> map) const {
    for (const auto& [key, value] : ClientCredentials()) {
        if (!map) map.emplace();
        if (map->Contains(key)) throw Error("the parameters already hold \"{}\"", key);
        map->Append(key, value);
    }
    transfer.contentType = RestWire::JsonType;
    if (map) transfer.outData = Documents::ToJson(Value::Map(std::move(*map)));
}

ValueMap RestRequest::ClientCredentials() const {
    const auto* params = Reach<RestParams>(m_restParams);
    if (!params || m_authType != AuthType::Client) return {};
    return {{"client_id", params->GetClientId()}, {"client_secret", params->GetClientSecret()}};
}

void RestRequest::Complete(int code, Transfer& transfer, const Callbacks& callbacks, const RestError::Text& tag) const {
    // The body is held once: it moves on to the error or the response.
    const auto error = [&](int status, RestError::Text body) {
        return RestErrorFactory::Create(status, std::move(body), tag, Path());
    };
    if (code != CURLE_OK)
        return Report(*error(RestError::TransferFailed, {}), callbacks.onFatal, &IErrorHandler::OnRestFatal);
    if (transfer.status >= LowestFailureStatus)
        return Report(*error(transfer.status, std::exchange(transfer.inData, std::nullopt)), callbacks.onFailed,
                      &IErrorHandler::OnRestFailed);

    auto response = std::make_shared<RestResponse>(std::move(transfer), tag);
    if (!IsReadable(*response)) {
        // What was decoded of the body goes before the error is made, which holds the body under both its names.
        RestError::Text body = std::move(response->Text);
        response.reset();
        return Report(*error(RestError::WrongFormat, std::move(body)), callbacks.onFatal, &IErrorHandler::OnRestFatal);
    }
    Guarded([&] {
        if (callbacks.onSucceed) callbacks.onSucceed(*response);
        return true;
    });
}

void RestRequest::Report(RestError& error, const OnError& callback,
                         void (IErrorHandler::*unaccepted)(RestError&)) const {
    if (Guarded([&] { return callback && callback(error); })) return;
    if (auto* handler = Reach<IErrorHandler>(m_errorHandler)) (handler->*unaccepted)(error);
}

std::optional<std::string> RestRequest::DecodeOutData(const Transfer& transfer) const {
    if (!m_outProtoType || !transfer.outData) return std::nullopt;
    const bool isCompressed = transfer.contentType == RestWire::CompressedMessageType;
    return JsonOf(*m_outProtoType, RestWire::PlainBody(*transfer.outData, isCompressed));
}

std::optional<std::string> RestRequest::DecodeInData(const Transfer& transfer) const {
    if (transfer.GetResponseHeader("Content-Type") != RestWire::MessageType) return std::nullopt;
    const auto envelope = RestResponse(transfer, std::nullopt).Response;
    if (!envelope) return std::nullopt;
    switch (envelope->type()) {
    case Proto::ResponseType_RawJson: return envelope->raw_json();
    case Proto::ResponseType_Message: return JsonOf(envelope->message().type(), envelope->message().data());
    case Proto::ResponseType_RepeatedMessage: {
        std::vector<std::string> lines;
        for (const Bytes& data : envelope->repeated_message().datas())
            lines.push_back(fmt::format("#{}: {}", lines.size(), JsonOf(envelope->repeated_message().type(), data)));
        return fmt::format("{}", fmt::join(lines, "\n"));
    }
    default: return std::nullopt;
    }
}

} // namespace VEXA::Network::Rest
