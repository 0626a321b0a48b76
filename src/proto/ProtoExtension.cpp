/*
 * Joins the message library to the engine: it makes messages by type name, encodes and parses
 * them, and sends the library's own log lines to LogTool. Conversion to and from script tables
 * goes by way of encoded bytes, with callbacks on a LuaBridge doing the half that touches the
 * table. The functions ending in OrLog turn an Error into a log line and a plain result, while the
 * others let it through to the caller.
 */
#include "proto/ProtoExtension.h"

#include "core/log/LogTool.h"
#include "core/lua/LuaManager.h"
#include "engine/base/types/Type.h"
#include "proto/MessageParser.h"
#include "proto/MessageRegistry.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/message.h>

using namespace Engine;
using namespace VEXA::Proto;
using VEXA::Debug::LogTool;
using VEXA::Lua::LuaBridge;

namespace {

constexpr std::string_view LogTag = "Proto";

// Levels above warning, fatal included, are logged as errors. The source file and line that the
// library passes are dropped.
void LogForLibrary(pb::LogLevel level, const char*, int, const std::string& message) {
    if (level == pb::LOGLEVEL_INFO) LogTool::LogInfo(LogTag, message);
    else if (level == pb::LOGLEVEL_WARNING) LogTool::LogWarning(LogTag, message);
    else LogTool::LogError(LogTag, message);
}

// The variable exists so that the handler is installed during static initialisation, before main
// runs.
[[maybe_unused]] const auto s_formerLogHandler = pb::SetLogHandler(&LogForLibrary);

// A given bridge wins over the manager's. The result is null when there is neither, so callers
// have to check it.
LuaBridge* GivenOrManagers(LuaBridge* given) {
    const auto manager = VEXA::Lua::LuaManager::Instance();
    return given || !manager ? given : &manager->Bridge();
}

/// A copy, as the call may replace the callback or release the bridge.
Function CodecOf(const Function& callback, std::string_view name) {
    // An unset callback throws, unlike a missing bridge, for which the callers return none.
    if (!callback) throw Error("the scripts have not set the bridge's {}", name);
    return callback;
}

void DescribeDescriptor(Type<pb::Descriptor>& type) {
    type.Property("Name", [](const pb::Descriptor& self) { return self.name(); })
        .Property("FullName", [](const pb::Descriptor& self) { return self.full_name(); });
}

/// Descriptors last as long as the process, so nothing has to own them.
std::shared_ptr<const pb::Descriptor> DescriptorForScripts(const TypeInfo* type) {
    // Shares ownership with an empty pointer, so nothing is ever deleted. For a type that is no
    // message the pointer itself is null.
    return {std::shared_ptr<void>(), ProtoExtension::GetDescriptor(*type)};
}

} // namespace

ENGINE_REGISTER(ProtoExtension);
ENGINE_REGISTER_WITH(pb::Descriptor, [](Type<pb::Descriptor>& type) {
    DescribeDescriptor(type.Named("VEXA.Proto.MessageDescriptor"));
});

void ProtoExtension::Describe(Type<ProtoExtension>& type) {
    // The lambda picks this overload, as FromData is also the name of a template.
    type.Static("FromData(type, data)",
                [](std::string_view name, std::optional<ByteView> data) { return FromData(name, data); })
        .Static("ToJson(message)", &ToJson)
        .Static("ToLuaTable(message, luaBridge)", &ToLuaTable)
        .Static("CopyFromUnsafe(data)", &CopyFromUnsafe)
        .Static("CreateByName(typename)", &CreateByName)
        .Static("GetDescriptor(type)", &DescriptorForScripts)
        .StaticProperty("Parser", &s_parser);
}

std::shared_ptr<pb::Message> ProtoExtension::FromData(std::string_view type, std::optional<ByteView> data) {
    auto message = CreateByName(type);
    // For an unknown name the data is not looked at, so bad bytes throw only when the type is
    // known.
    if (message && data) ParseMessage(*message, *data);
    return message;
}

Table ProtoExtension::ToLuaTable(const Message& message, LuaBridge* luaBridge) {
    const LuaBridge* bridge = GivenOrManagers(luaBridge);
    if (!bridge) return nullptr;
    return CodecOf(bridge->ProtobufDecode, "ProtobufDecode")
        .Call(message.GetTypeName(), ByteString(message))
        .To<Table>();
}

// The inner block ends both streams before the return. The coded stream writes into spare room at
// the end of the string and gives back what it did not use when it is destroyed, so until then the
// string can be longer than the encoding.
Bytes ProtoExtension::ByteString(const Message& message) {
    Bytes bytes;
    {
        pb::io::StringOutputStream memory(&bytes);
        pb::io::CodedOutputStream output(&memory);
        // Without this, map entries come out in hash order, which can differ between two messages
        // with equal content.
        output.SetSerializationDeterministic(true);
        if (!message.SerializeToCodedStream(&output)) throw Error("{} is too large to encode", message.GetTypeName());
    }
    return bytes;
}

std::shared_ptr<pb::Message> ProtoExtension::CreateByName(std::string_view typeName) {
    const Descriptor* type = MessageRegistry::FindMessage(typeName);
    return type ? MessageRegistry::Create(*type) : nullptr;
}

const pb::Descriptor* ProtoExtension::GetDescriptor(const TypeInfo& type) {
    return MessageRegistry::FindMessage(type.FullName());
}

// On failure the message is still usable: ParseMessage leaves the fields before the fault in it,
// and FromData returns it along with the failed flag.
bool ProtoExtension::ParseOrLog(Message& message, ByteView data) {
    try {
        ParseMessage(message, data);
        return true;
    } catch (const Error& failure) {
        LogTool::LogError(LogTag, failure);
        return false;
    }
}

// Only an Error is caught here; an exception of another type still reaches the caller.
std::shared_ptr<pb::Message> ProtoExtension::ParseJsonOrLog(std::string_view json, const Descriptor& type) {
    try {
        return Parser().Parse(json, type);
    } catch (const Error& failure) {
        LogTool::LogError(LogTag, failure);
        return nullptr;
    }
}

std::optional<Bytes> ProtoExtension::EncodeByScripts(const Descriptor& type, const Table& table, LuaBridge* bridge) {
    bridge = GivenOrManagers(bridge);
    // No value here becomes a null message in FromLuaTable, since FromData gives none for no data.
    // A codec that throws is not caught on that path, whereas bad bytes from it are logged.
    if (!bridge || !table) return std::nullopt;
    return CodecOf(bridge->ProtobufEncode, "ProtobufEncode").Call(type.full_name(), table).To<std::optional<Bytes>>();
}
