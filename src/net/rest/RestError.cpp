#include "net/rest/RestError.h"

#include "core/log/LogTool.h"
#include "core/lua/LuaManager.h"
#include "engine/base/io/Documents.h"
#include "engine/base/types/Type.h"
#include "net/http/Secrets.h"
#include "net/rest/RestWire.h"

namespace VEXA::Network::Rest {
namespace {

using namespace Engine;
using CurlQuarn::Secrets::Masked;

template <class Subclass>
void DescribeSubclass(Type<Subclass>& type) {
    type.template Base<RestError>();
}

} // namespace

ENGINE_REGISTER(RestError);
ENGINE_REGISTER(RestErrorFactory);
ENGINE_REGISTER_WITH(BadRequestError, DescribeSubclass);
ENGINE_REGISTER_WITH(ForbiddenError, DescribeSubclass);
ENGINE_REGISTER_WITH(NotFoundError, DescribeSubclass);
ENGINE_REGISTER_WITH(ServerNotAvailableError, DescribeSubclass);
ENGINE_REGISTER_WITH(UnauthorizedError, [](Type<UnauthorizedError>& type) {
    type.Base<RestError>().Property("Message", &UnauthorizedError::Message);
});
ENGINE_REGISTER_WITH(WrongResponseFormatError, [](Type<WrongResponseFormatError>& type) {
    type.Base<RestError>().Property("UnparsedResponse", &WrongResponseFormatError::UnparsedResponse);
});

void RestError::Describe(Type<RestError>& type) {
    type.Property("Status", &RestError::Status)
        .Property("Response", &RestError::Response)
        .Property("Tag", &RestError::Tag)
        .Property("Uri", &RestError::Uri)
        .Property("LuaErrorRaw", &RestError::LuaErrorRaw)
        .Property("ErrorRaw", &RestError::ErrorRaw)
        .Property("ErrorListRaw", &RestError::ErrorListRaw)
        .Method("ToString()", &RestError::ToString);
}

void RestErrorFactory::Describe(Type<RestErrorFactory>& type) {
    type.Static("Create(status, response, tag, uri = '')", &RestErrorFactory::Create);
}

RestError::RestError(int status, Text response, Text tag, std::string uri)
    : Error("the request for {} failed with status {}", Masked(uri), status), Status(status),
      Response(std::move(response)), Tag(std::move(tag)), Uri(std::move(uri)) {}

Table RestError::LuaErrorRaw() {
    const auto lua = Lua::LuaManager::Instance();
    if (m_luaErrorRaw || !HasBody() || !lua) return m_luaErrorRaw;
    try {
        m_luaErrorRaw = lua->Bridge().JsonDecode(*Response);
    } catch (const std::exception& failure) {
        // A gateway's error page must not keep the failure from the script that waits for it.
        Debug::LogTool::LogWarning("Rest", "The error body from {} is not JSON: {}", Masked(Uri), failure.what());
    }
    return m_luaErrorRaw;
}

Value RestError::ErrorRaw() {
    if (m_errorRaw.IsNone() && HasBody()) m_errorRaw = RestWire::ReadJson(*Response, Value::Kind::Map);
    return m_errorRaw;
}

Value RestError::ErrorListRaw() {
    if (m_errorListRaw.IsNone() && HasBody()) m_errorListRaw = RestWire::ReadJson(*Response, Value::Kind::List);
    return m_errorListRaw;
}

std::string RestError::ToString() const {
    const std::string className = DottedName(typeid(*this));
    return fmt::format("[{}] uri: {}, tag: {}, status: {}, response: {}", className.substr(className.rfind('.') + 1),
                       Masked(Uri), Tag.value_or("<EMPTY>"), Status, Response.value_or("<EMPTY>"));
}

UnauthorizedError::UnauthorizedError(int status, Text response, Text tag, std::string uri)
    : RestError(status, std::move(response), std::move(tag), std::move(uri)) {
    parse();
}

void UnauthorizedError::parse() {
    try {
        Message = ErrorRaw()["error"]["msg"].Or<Text>();
    } catch (const Error&) {
        // Any other body simply has no message.
    }
}

std::shared_ptr<RestError> RestErrorFactory::Create(int status, Text response, Text tag, std::string uri) {
    // The body moves on into the error, so that it is not held twice.
    switch (status) {
    case 400: return std::make_shared<BadRequestError>(status, std::move(response), std::move(tag), std::move(uri));
    case 401: return std::make_shared<UnauthorizedError>(status, std::move(response), std::move(tag), std::move(uri));
    case 403: return std::make_shared<ForbiddenError>(status, std::move(response), std::move(tag), std::move(uri));
    case 404: return std::make_shared<NotFoundError>(status, std::move(response), std::move(tag), std::move(uri));
    case RestError::TransferFailed: return std::make_shared<ServerNotAvailableError>(std::move(tag), std::move(uri));
    case RestError::WrongFormat:
        return std::make_shared<WrongResponseFormatError>(std::move(response), std::move(tag), std::move(uri));
    default: return std::make_shared<RestError>(status, std::move(response), std::move(tag), std::move(uri));
    }
}

} // namespace VEXA::Network::Rest
