#pragma once

#include "engine/base/Error.h"
#include "engine/base/types/Table.h"

namespace VEXA::Network::Rest {

/// A failed REST request. It is handed to callbacks and events, not thrown. `RestErrorFactory` chooses the class.
class RestError : public Engine::Error, public std::enable_shared_from_this<RestError> {
public:
    using Text = std::optional<std::string>;

    static constexpr int TransferFailed = -1;
    static constexpr int WrongFormat = -2;

    RestError(int status, Text response, Text tag, std::string uri);

    /// The HTTP status, or one of the two above.
    int Status;

    /// The reply's body, as it was received.
    Text Response;
    Text Tag;

    /// Without the query.
    std::string Uri;

    /// The body as a script table; none for a body that is empty or that the scripts cannot read as one.
    Engine::Table LuaErrorRaw();

    /// The body as a map and as a list; none for an empty one. Any other body throws.
    Engine::Value ErrorRaw();
    Engine::Value ErrorListRaw();

    std::string ToString() const;

    static void Describe(Engine::Type<RestError>& type);

protected:
    /// Reads what the class takes from the body. A class that overrides it calls it from its constructor.
    virtual void parse() {}

private:
    bool HasBody() const { return Response && !Response->empty(); }

    Engine::Table m_luaErrorRaw;
    Engine::Value m_errorRaw;
    Engine::Value m_errorListRaw;
};

class BadRequestError final : public RestError {
public:
    using RestError::RestError;
};

class UnauthorizedError final : public RestError {
public:
    UnauthorizedError(int status, Text response, Text tag, std::string uri);

    /// The "msg" of the body's "error", if it has one.
    Text Message;

private:
    void parse() override;
};

class ForbiddenError final : public RestError {
public:
    using RestError::RestError;
};

class NotFoundError final : public RestError {
public:
    using RestError::RestError;
};

/// The transfer failed or was aborted.
class ServerNotAvailableError final : public RestError {
public:
    ServerNotAvailableError(Text tag, std::string uri)
        : RestError(TransferFailed, {}, std::move(tag), std::move(uri)) {}
};

/// The server reported success, with a body that cannot be decompressed or decoded.
class WrongResponseFormatError final : public RestError {
public:
    WrongResponseFormatError(Text response, Text tag, std::string uri)
        : RestError(WrongFormat, response, std::move(tag), std::move(uri)), UnparsedResponse(std::move(response)) {}

    Text UnparsedResponse;
};

class RestErrorFactory {
public:
    using Text = RestError::Text;

    static std::shared_ptr<RestError> Create(int status, Text response, Text tag, std::string uri);

    static void Describe(Engine::Type<RestErrorFactory>& type);
};

} // namespace VEXA::Network::Rest
