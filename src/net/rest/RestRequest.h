#pragma once

#include "core/component/IRequestHolder.h"
#include "net/http/curl/CurlDecoder.h"
#include "net/rest/RestError.h"
#include "net/rest/RestErrorHandler.h"
#include "net/rest/RestParams.h"
#include "net/rest/RestResponse.h"

namespace VEXA::Network::Rest {

enum class AuthType { None, Client, Bearer };

/// One call to one REST resource: made by the REST manager, configured in a chain, and performed.
///
///     self:Request("game/mail", true):One(id):Patch({read = true}, onSucceed, onFailed, onFatal)
///
/// Each perform ends in exactly one of three callbacks, on the main thread: `onSucceed`; `onFailed`, for a status of
/// 300 or more; `onFatal`, when the transfer failed or was aborted, or its reply cannot be read. The last two return
/// true when they have dealt with the error; otherwise it goes on to the error handler. Any of them may be absent.
class RestRequest final : public CurlQuarn::CurlDecoder, public std::enable_shared_from_this<RestRequest> {
public:
    using OnResponse = Engine::Callable<void(RestResponse&)>;
    using OnError = Engine::Callable<bool(RestError&)>;
    using OnTable = Engine::Callable<void(const Engine::Table&)>;
    using OnErrorTable = Engine::Callable<bool(const Engine::Table&)>;
    using Value = Engine::Value;

    /// `restParams`, `errorHandler` and the holder are held weakly, and have to be engine objects.
    RestRequest(std::string_view serverUrl, std::string_view resourceName, RestParams* restParams,
                IErrorHandler* errorHandler);

    /// With the same "msgseq", by which the server knows a repetition.
    std::shared_ptr<RestRequest> Copy() const;

    RestRequest& AddHeader(const std::string& key, const Value& value);
    RestRequest& SetHolder(IRequestHolder* holder);
    RestRequest& SetErrorHandler(IErrorHandler* errorHandler);

    /// For the connection; there is no limit to the transfer as long as it moves.
    RestRequest& TimeOut(int seconds);
    RestRequest& MaxRetry(int count);

    /// Whether the request counts towards "NetworkBusy", as it does by default.
    RestRequest& WaitForResult(bool wait);

    /// The client's id and secret join a body that is a table or a map, or become the body.
    RestRequest& WithClientAuth();
    RestRequest& WithBearerAuth();

    /// A label for the response or the error.
    RestRequest& WithTag(std::optional<std::string> tag);

    /// The filters travel together, as one query argument in JSON.
    RestRequest& Filter(const Value& key, const Value& value);
    RestRequest& Query(const Value& key, const Value& value);

    /// -1 leaves either out.
    RestRequest& Page(int pageNumber, int pageSize) { return Page(pageNumber).SetPageSize(pageSize); }
    RestRequest& Page(int pageNumber);
    RestRequest& SetPageSize(int pageSize);

    /// Both extend the resource name by a segment.
    RestRequest& One(const Value& id);
    void List(const Value& path) { One(path); }

    const std::string& ResourceName() const { return m_resourceName; }

    /// The URL without its query. It ends in a slash.
    std::string Path() const;

    /// The frame in which the request was made.
    int FrameCount;

    // `parameters` become the body: a message, or a script table whose "__prototype" names one, in the wire format;
    // another table, or a map, as JSON. Anything else is no body.

    // For scripts: the reply, which also goes to the manager's success event, and a failure's body come as tables.
    void Get(OnTable onSucceed, OnErrorTable onFailed, OnError onFatal);
    void Post(const Value& parameters, OnTable onSucceed, OnErrorTable onFailed, OnError onFatal);
    void Put(const Value& parameters, OnTable onSucceed, OnErrorTable onFailed, OnError onFatal);
    void Patch(const Value& parameters, OnTable onSucceed, OnErrorTable onFailed, OnError onFatal);
    void Delete(OnTable onSucceed, OnErrorTable onFailed, OnError onFatal);

    void GetCS(OnResponse onSucceed, OnError onFailed = {}, OnError onFatal = {});
    void PostCS(const Value& parameters, OnResponse onSucceed, OnError onFailed = {}, OnError onFatal = {});
    void PutCS(const Value& parameters, OnResponse onSucceed, OnError onFailed = {}, OnError onFatal = {});
    void PatchCS(const Value& parameters, OnResponse onSucceed, OnError onFailed = {}, OnError onFatal = {});
    void DeleteCS(OnResponse onSucceed, OnError onFailed = {}, OnError onFatal = {});

    std::optional<std::string> DecodeOutData(const CurlQuarn::CurlEasy& transfer) const override;
    std::optional<std::string> DecodeInData(const CurlQuarn::CurlEasy& transfer) const override;

    static void Describe(Engine::Type<RestRequest>& type);

private:
    using Transfer = CurlQuarn::CurlEasy;
    using Weak = Engine::Handle<Engine::Object>;
    static constexpr int NoPaging = -1;

    struct Callbacks {
        OnResponse onSucceed;
        OnError onFailed;
        OnError onFatal;
    };
    static Callbacks ForScripts(OnTable onSucceed, OnErrorTable onFailed, OnError onFatal);

    void Perform(std::string method, const Value& parameters, Callbacks callbacks);
    std::string QueryText() const;
    void SetHeaders(Transfer& transfer) const;
    void SetBody(Transfer& transfer, const Value& parameters);
    void SetTableBody(Transfer& transfer, const Engine::Table& table);
    void SetMapBody(Transfer& transfer, std::optional<Engine::ValueMap> map) const;
    Engine::ValueMap ClientCredentials() const;

    void Complete(int code, Transfer& transfer, const Callbacks& callbacks, const RestError::Text& tag) const;
    void Report(RestError& error, const OnError& callback, void (IErrorHandler::*unaccepted)(RestError&)) const;

    std::string m_serverUrl;
    std::string m_resourceName;
    int m_maxRetryCount = 5;
    int m_timeOut = 5;
    int m_pageNumber = NoPaging;
    int m_pageSize = NoPaging;
    std::optional<std::string> m_tag;
    bool m_waitForResult = true;
    std::optional<std::string> m_outProtoType;
    Engine::ValueMap m_filterParams;
    Engine::OrderedMap<std::string, std::string> m_extraQuery;
    AuthType m_authType = AuthType::None;
    Weak m_restParams;
    Engine::OrderedMap<std::string, std::string> m_headers;
    Weak m_errorHandler;
    Weak m_requestHolder;
};

} // namespace VEXA::Network::Rest
