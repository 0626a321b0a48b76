#include "net/rest/RestResponse.h"

#include "core/log/LogTool.h"
#include "core/lua/LuaManager.h"
#include "engine/base/types/Type.h"
#include "net/http/curl/CurlEasy.h"
#include "net/rest/RestError.h"
#include "net/rest/RestWire.h"
#include "proto/ProtoExtension.h"
#include "proto/schemas/rest.pb.h"

namespace VEXA::Network::Rest {
namespace {

using namespace Engine;
using Proto::RestfulResponse;

Table ListOf(const RestfulResponse::RepeatedMessage& messages, const Lua::LuaBridge& bridge) {
    const Table list = bridge.NewTable();
    int position = 0;
    for (const Bytes& data : messages.datas()) list.Set(++position, bridge.ProtobufDecode(messages.type(), data));
    return list;
}

} // namespace

ENGINE_REGISTER(RestResponse);

void RestResponse::Describe(Type<RestResponse>& type) {
    type.Property("Error", &RestResponse::Error)
        .Property("Status", &RestResponse::Status)
        .Property("Tag", &RestResponse::Tag)
        .Property("Text", &RestResponse::Text)
        .Property("Response", &RestResponse::Response)
        .Property("HasError", &RestResponse::HasError)
        .Property("LuaResource", &RestResponse::LuaResource)
        .Property("Resource", &RestResponse::Resource)
        .Method("ToLuaTable()", &RestResponse::ToLuaTable)
        .Method("ToHashTable()", &RestResponse::ToHashTable);
}

RestResponse::RestResponse(const CurlQuarn::CurlEasy& transfer, std::shared_ptr<RestError> error, OptionalText tag)
    : Error(std::move(error)), Status(transfer.status), Tag(std::move(tag)) {
    if (!transfer.inData) return;
    if (!transfer.inData->empty()) Text = transfer.inData;
    try {
        const bool isCompressed = transfer.GetResponseHeader("Content-Encoding") == RestWire::CompressedEncoding;
        bool failed = false;
        Response =
            ProtoExtension::FromData<RestfulResponse>(RestWire::PlainBody(*transfer.inData, isCompressed), &failed);
        m_isWellFormed = !failed;
    } catch (const Engine::Error& failure) {
        Debug::LogTool::LogError("Proto", failure);
    }
}

Table RestResponse::LuaResource() {
    if (!m_luaResource) m_luaResource = ToLuaTable();
    return m_luaResource;
}

Table RestResponse::ToLuaTable() const {
    const auto lua = Lua::LuaManager::Instance();
    if (!Response || !lua) return nullptr;
    const Lua::LuaBridge& bridge = lua->Bridge();
    // A copy: scripts can reach the envelope, and the decoders are scripts.
    const RestfulResponse envelope = *Response;
    switch (envelope.type()) {
    case Proto::ResponseType_RawJson:
        return envelope.raw_json().empty() ? nullptr : bridge.JsonDecode(envelope.raw_json());
    case Proto::ResponseType_Message:
        return envelope.has_message() ? bridge.ProtobufDecode(envelope.message().type(), envelope.message().data())
                                      : nullptr;
    case Proto::ResponseType_RepeatedMessage: return ListOf(envelope.repeated_message(), bridge);
    default: return nullptr;
    }
}

Value RestResponse::Resource() {
    if (m_resource.IsNone()) m_resource = ToHashTable();
    return m_resource;
}

Value RestResponse::ToHashTable() const {
    const std::string json = Response ? Response->raw_json() : Text.value_or("");
    return json.empty() ? Value() : RestWire::ReadJson(json, Value::Kind::Map);
}

} // namespace VEXA::Network::Rest
