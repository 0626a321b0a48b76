/*
 * Turns a finished transfer into a reply that scripts can read. The constructors meet in a private
 * one, which decompresses the body when its header calls for it and decodes it into the envelope.
 * Conversion for scripts waits until it is asked for: `ToLuaTable` picks a decoder by the
 * envelope's type, `ToHashTable` reads JSON text, and `LuaResource` and `Resource` keep what these
 * return. Decoding errors during construction are logged, while those of the conversions reach the
 * caller.
 */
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

// Lua sequences start at 1, so the counter is raised before each use: three messages land at 1, 2
// and 3. One type name serves for the whole list.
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
    : RestResponse(transfer, transfer.inData, std::move(error), std::move(tag)) {}

// Only the body is taken out; the status and headers are still read from `transfer` afterwards, so
// it has to stay intact otherwise.
RestResponse::RestResponse(CurlQuarn::CurlEasy&& transfer, OptionalText tag)
    : RestResponse(transfer, std::exchange(transfer.inData, std::nullopt), {}, std::move(tag)) {}

RestResponse::RestResponse(const CurlQuarn::CurlEasy& transfer, std::optional<Bytes> body,
                           std::shared_ptr<RestError> error, OptionalText tag)
    : Error(std::move(error)), Status(transfer.status), Tag(std::move(tag)) {
    if (!body) return;
    // An empty body leaves `Text` none but, unlike a missing one, still goes to the decoder, as
    // zero bytes.
    if (!body->empty()) Text = std::move(body);
    try {
        const ByteView received = Text ? ByteView(*Text) : ByteView();
        const bool isCompressed = transfer.GetResponseHeader("Content-Encoding") == RestWire::CompressedEncoding;
        // Only a compressed body needs a second buffer; a plain one is read where it lies.
        const Bytes decompressed = isCompressed ? RestWire::PlainBody(received, true) : Bytes();
        bool failed = false;
        Response = ProtoExtension::FromData<RestfulResponse>(isCompressed ? ByteView(decompressed) : received, &failed);
        // Reached only when nothing above has thrown, so a body that fails to decompress stays
        // marked as not well formed.
        m_isWellFormed = !failed;
    } catch (const Engine::Error& failure) {
        Debug::LogTool::LogError("Proto", failure);
    }
}

Table RestResponse::LuaResource() {
    // A none result looks the same as one not made yet, so such a payload is converted again on
    // each call.
    if (!m_luaResource) m_luaResource = ToLuaTable();
    return m_luaResource;
}

Table RestResponse::ToLuaTable() const {
    const auto lua = Lua::LuaManager::Instance();
    if (!Response || !lua) return nullptr;
    const Lua::LuaBridge& bridge = lua->Bridge();
    // Copies of what is decoded, and only of that: scripts can reach the envelope, and the decoders are scripts.
    switch (Response->type()) {
    case Proto::ResponseType_RawJson: {
        const std::string json = Response->raw_json();
        return json.empty() ? nullptr : bridge.JsonDecode(json);
    }
    case Proto::ResponseType_Message: {
        if (!Response->has_message()) return nullptr;
        const RestfulResponse::Message message = Response->message();
        return bridge.ProtobufDecode(message.type(), message.data());
    }
    case Proto::ResponseType_RepeatedMessage:
        return ListOf(RestfulResponse::RepeatedMessage(Response->repeated_message()), bridge);
    default: return nullptr;
    }
}

Value RestResponse::Resource() {
    if (m_resource.IsNone()) m_resource = ToHashTable();
    return m_resource;
}

Value RestResponse::ToHashTable() const {
    // The received text is used only when there is no envelope at all. An envelope with an empty
    // `raw_json` gives none, even if it carries messages.
    const std::string json = Response ? Response->raw_json() : Text.value_or("");
    return json.empty() ? Value() : RestWire::ReadJson(json, Value::Kind::Map);
}

} // namespace VEXA::Network::Rest
