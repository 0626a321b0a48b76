#pragma once

#include "engine/base/io/Bytes.h"
#include "engine/base/types/Table.h"

namespace CurlQuarn {
class CurlEasy;
}

namespace VEXA::Proto {
class RestfulResponse;
}

namespace VEXA::Network::Rest {

class RestError;

/// A reply with a status below 300, read as the response envelope.
class RestResponse : public std::enable_shared_from_this<RestResponse> {
public:
    using OptionalText = std::optional<std::string>;

    /// A body that does not decompress or decode is logged, and leaves `Response` none or partial.
    RestResponse(const CurlQuarn::CurlEasy& transfer, std::shared_ptr<RestError> error, OptionalText tag);
    RestResponse(const CurlQuarn::CurlEasy& transfer, OptionalText tag) : RestResponse(transfer, {}, std::move(tag)) {}

    /// Takes the body over from the transfer, which keeps none.
    RestResponse(CurlQuarn::CurlEasy&& transfer, OptionalText tag);

    std::shared_ptr<RestError> Error;
    int Status;
    OptionalText Tag;

    /// The body as it was received, so possibly compressed; none for an empty one.
    OptionalText Text;
    std::shared_ptr<Proto::RestfulResponse> Response;

    bool HasError() const { return Error != nullptr; }
    bool IsWellFormed() const { return m_isWellFormed; }

    /// The payload for scripts: the JSON's table, the message's, or a list of the messages'. None when the envelope
    /// holds nothing. Throws when the scripts' decoder does. The first is the second, made once.
    Engine::Table LuaResource();
    Engine::Table ToLuaTable() const;

    /// The JSON payload as a map; none when there is none. Throws for JSON of another kind.
    Engine::Value Resource();
    Engine::Value ToHashTable() const;

    static void Describe(Engine::Type<RestResponse>& type);

private:
    RestResponse(const CurlQuarn::CurlEasy& transfer, std::optional<Engine::Bytes> body,
                 std::shared_ptr<RestError> error, OptionalText tag);

    bool m_isWellFormed = false;
    Engine::Table m_luaResource;
    Engine::Value m_resource;
};

} // namespace VEXA::Network::Rest
