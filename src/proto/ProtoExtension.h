#pragma once

#include "engine/base/io/Bytes.h"
#include "engine/base/types/Table.h"
#include "proto/JsonMapping.h"
#include "proto/MessageConvert.h"

namespace VEXA::Lua {
class LuaBridge;
}

/// Turns messages into bytes, JSON text and script tables and back, and makes them from their full type names.
/// Any thread may use what involves no script table.
class ProtoExtension {
public:
    using Message = google::protobuf::Message;
    using Descriptor = google::protobuf::Descriptor;

    /// None for no data. Bad bytes are logged and give a message with the fields before the fault; `failed`, if
    /// given, says whether that happened.
    template <class T>
    static std::shared_ptr<T> FromData(std::optional<Engine::ByteView> data, bool* failed = nullptr) {
        auto message = data ? std::make_shared<T>() : nullptr;
        const bool hasFailed = message && !ParseOrLog(*message, *data);
        if (failed) *failed = hasFailed;
        return message;
    }

    /// None for an unknown name, and the empty message for no data. Bad bytes throw an `Error`.
    static std::shared_ptr<Message> FromData(std::string_view type, std::optional<Engine::ByteView> data);

    /// Any failure is logged and gives none.
    template <class T>
    static std::shared_ptr<T> FromJson(std::string_view json) {
        return std::static_pointer_cast<T>(ParseJsonOrLog(json, *GetDescriptor<T>()));
    }

    static std::string ToJson(const Message& message) { return Formatter().Format(message); }

    /// These two go through the codec that the scripts gave to `luaBridge`, by default the Lua manager's. Without a
    /// manager, or without a table, the result is none. A codec that is unset or fails throws.
    template <class T>
    static std::shared_ptr<T> FromLuaTable(const Engine::Table& luaTable, VEXA::Lua::LuaBridge* luaBridge = nullptr) {
        return FromData<T>(EncodeByScripts(*GetDescriptor<T>(), luaTable, luaBridge));
    }
    static Engine::Table ToLuaTable(const Message& message, VEXA::Lua::LuaBridge* luaBridge = nullptr);

    /// The message's encoding, with the keys of its maps in order.
    static Engine::Bytes ByteString(const Message& message);

    /// From and to a `bytes` field without a copy. The view lasts while the field is unchanged; from a script the
    /// bytes are copied, as its string is not ours to keep.
    static Engine::ByteView ToByteArrayUnsafe(const Engine::Bytes& byteString) { return byteString; }
    static Engine::Bytes CopyFromUnsafe(Engine::Bytes data) { return data; }

    /// A new empty message, or none for an unknown name.
    static std::shared_ptr<Message> CreateByName(std::string_view typeName);

    /// None for a type that is no message.
    static const Descriptor* GetDescriptor(const Engine::TypeInfo& type);

    template <class T>
    static const Descriptor* GetDescriptor() {
        return T::descriptor();
    }

    static const VEXA::Proto::JsonFormatter& Formatter() { return s_formatter; }
    static const VEXA::Proto::JsonParser& Parser() { return s_parser; }

    static void Describe(Engine::Type<ProtoExtension>& type);

private:
    static bool ParseOrLog(Message& message, Engine::ByteView data);
    static std::shared_ptr<Message> ParseJsonOrLog(std::string_view json, const Descriptor& type);
    static std::optional<Engine::Bytes> EncodeByScripts(const Descriptor& type, const Engine::Table& table,
                                                        VEXA::Lua::LuaBridge* bridge);

    static constexpr VEXA::Proto::JsonFormatter s_formatter{};
    static constexpr VEXA::Proto::JsonParser s_parser{};
};
