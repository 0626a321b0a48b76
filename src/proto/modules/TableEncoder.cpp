#include "proto/modules/TableEncoder.h"

#include "engine/script/LuaStack.h"
#include "proto/MessageRegistry.h"
#include "proto/ProtoExtension.h"
#include "proto/modules/MessageLayout.h"
#include "proto/script/FieldValues.h"

#include <google/protobuf/message.h>

#include <bit>
#include <map>

namespace VEXA::Proto {
namespace {

using namespace Engine;
using Engine::Lua::Borrow;
using Field = MessageLayout::Field;

/// Stack slots that one level of nesting takes.
constexpr int RoomPerLevel = 8;

void AppendVarint(Bytes& out, std::uint64_t bits) {
    for (; bits >= 0x80; bits >>= 7) out.push_back(static_cast<char>(bits | 0x80));
    out.push_back(static_cast<char>(bits));
}

std::uint64_t BitsOf(const Field& field, const Scalar& scalar) {
    const auto bits = static_cast<std::uint64_t>(scalar.integer);
    using enum pb::FieldDescriptor::Type;
    switch (field.type) {
    case TYPE_FLOAT: return std::bit_cast<std::uint32_t>(static_cast<float>(scalar.real));
    case TYPE_DOUBLE: return std::bit_cast<std::uint64_t>(scalar.real);
    case TYPE_SINT32:
    case TYPE_SINT64: return (bits << 1) ^ static_cast<std::uint64_t>(scalar.integer >> 63);
    case TYPE_STRING:
    case TYPE_BYTES: return scalar.text.size();
    default: return bits;
    }
}

/// Every `Write` takes its value from the top of the stack and leaves it there.
class Encoder {
public:
    explicit Encoder(lua_State* lua) : m_lua(lua) {}

    Bytes Encode(const MessageLayout& layout) {
        WriteFields(layout, 0);
        return std::move(m_out);
    }

private:
    void WriteFields(const MessageLayout& layout, int depth) {
        luaL_checkstack(m_lua, RoomPerLevel, nullptr);
        std::vector<const Field*> oneofMembers;
        for (const Field& field : layout.fields) {
            if (lua_getfield(m_lua, -1, field.name) != LUA_TNIL) {
                if (field.oneof) Choose(field, oneofMembers);
                WriteField(field, depth);
            }
            lua_pop(m_lua, 1);
        }
    }

    static void Choose(const Field& member, std::vector<const Field*>& chosen) {
        for (const Field* earlier : chosen)
            if (earlier->oneof == member.oneof) ThrowRivals(*earlier->descriptor, *member.descriptor);
        chosen.push_back(&member);
    }

    void WriteField(const Field& field, int depth) {
        if (field.shape == MessageLayout::Shape::Single) return WriteValue(field, depth, !field.canBeAbsent);
        if (!lua_istable(m_lua, -1)) return WriteThroughMessage(field, depth);
        field.shape == MessageLayout::Shape::List ? WriteList(field, depth) : WriteMap(field, depth);
    }

    /// For the list or map of a message object; anything else is refused there.
    void WriteThroughMessage(const Field& field, int depth) {
        const auto holder = MessageRegistry::Create(*field.descriptor->containing_type());
        FillField(*holder, *field.descriptor, Borrow(m_lua, -1), depth);
        m_out += ProtoExtension::ByteString(*holder);
    }

    void WriteValue(const Field& field, int depth, bool omitDefault = false) {
        if (field.inner) return WriteDelimited(field, [&] { WriteMessage(field, depth); });
        const Scalar scalar = ToScalar(*field.descriptor, Borrow(m_lua, -1));
        if (omitDefault && BitsOf(field, scalar) == 0) return;
        AppendTag(field, field.wireType);
        AppendScalar(field, scalar);
    }

    void WriteMessage(const Field& field, int depth) {
        if (depth >= DeepestNesting) ThrowTooDeep(*field.descriptor);
        if (lua_istable(m_lua, -1)) WriteFields(*field.inner, depth + 1);
        else m_out += ProtoExtension::ByteString(*ToElement(*field.descriptor, Borrow(m_lua, -1), depth).message);
    }

    void WriteList(const Field& field, int depth) {
        const lua_Integer count = CountItems(field);
        const auto forEachItem = [&](auto write) {
            for (lua_Integer position = 1; position <= count; ++position, lua_pop(m_lua, 1)) {
                lua_geti(m_lua, -1, position);
                write();
            }
        };
        if (count == 0 || !field.descriptor->is_packed()) return forEachItem([&] { WriteValue(field, depth); });
        WriteDelimited(
            field, [&] { forEachItem([&] { AppendScalar(field, ToScalar(*field.descriptor, Borrow(m_lua, -1))); }); });
    }

    /// Refuses a table with entries outside its sequence, as those would be lost.
    lua_Integer CountItems(const Field& field) {
        const lua_Integer count = luaL_len(m_lua, -1);
        lua_Integer entries = 0;
        for (lua_pushnil(m_lua); lua_next(m_lua, -2); lua_pop(m_lua, 1)) ++entries;
        if (entries > count) ThrowMisfit(*field.descriptor, "a list", Borrow(m_lua, -1));
        return count;
    }

    /// By ascending key, so that equal tables give equal bytes.
    void WriteMap(const Field& field, int depth) {
        std::map<MapKey, Bytes> entries;
        const std::size_t start = m_out.size();
        for (lua_pushnil(m_lua); lua_next(m_lua, -2); lua_pop(m_lua, 1)) {
            WriteDelimited(field, [&] {
                lua_pushvalue(m_lua, -2);
                WriteValue(field.inner->Key(), depth + 1);
                lua_pop(m_lua, 1);
                WriteValue(field.inner->Mapped(), depth + 1);
            });
            entries.emplace(ToMapKey(*field.descriptor, Borrow(m_lua, -2)), m_out.substr(start));
            m_out.resize(start);
        }
        for (const auto& [key, entry] : entries) m_out += entry;
    }

    template <class Write>
    void WriteDelimited(const Field& field, Write writeContent) {
        AppendTag(field, WireType::Delimited);
        const std::size_t start = m_out.size();
        writeContent();
        Bytes length;
        AppendVarint(length, m_out.size() - start);
        m_out.insert(start, length);
    }

    void AppendTag(const Field& field, WireType type) {
        AppendVarint(m_out, field.number << WireTypeBits | static_cast<std::uint32_t>(type));
    }

    void AppendScalar(const Field& field, const Scalar& scalar) {
        const std::uint64_t bits = BitsOf(field, scalar);
        if (field.wireType == WireType::Fixed64) AppendLittleEndian(m_out, bits);
        else if (field.wireType == WireType::Fixed32) AppendLittleEndian(m_out, static_cast<std::uint32_t>(bits));
        else AppendVarint(m_out, bits);
        m_out += scalar.text;
    }

    lua_State* m_lua;
    Bytes m_out;
};

} // namespace

Bytes EncodeTable(lua_State* lua, const pb::Descriptor& type, int index) {
    if (!lua_istable(lua, index)) {
        const Value given = Borrow(lua, index);
        const pb::Message* message = Proto::Detail::Borrow(given, &type);
        if (!message) throw Error("{}: expected a table, got {}", type.full_name(), given.Description());
        return ProtoExtension::ByteString(*message);
    }
    lua_pushvalue(lua, index);
    Bytes bytes = Encoder(lua).Encode(MessageLayout::Of(type));
    lua_pop(lua, 1);
    return bytes;
}

} // namespace VEXA::Proto
