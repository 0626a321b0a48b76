#include "proto/modules/TableDecoder.h"

#include "engine/base/Error.h"
#include "proto/MessageParser.h"
#include "proto/MessageRegistry.h"
#include "proto/modules/MessageLayout.h"

#include <google/protobuf/message.h>
#include <lua.hpp>
#include <utf8.h>

#include <bit>

// Encoders write fields by ascending number, each once, and that form goes straight from the bytes to the stack.
// The format allows much else, and bytes can be bad: both are the library's to sort out.
namespace VEXA::Proto {
namespace {

using Engine::ByteView;
using Field = MessageLayout::Field;

/// Stack slots that one level of nesting takes.
constexpr int RoomPerLevel = 6;

/// From this size a push that fails part-way has what it made collected at once, for that is about as much as the
/// bytes, just when the library needs as much again to read them; below it, a collection is not worth its time.
constexpr std::size_t LargeMessage = 64 << 10;

struct Irregular {};

void Expect(bool isRegular) {
    if (!isRegular) throw Irregular();
}

/// Stands on one field of a message.
class Cursor {
public:
    explicit Cursor(ByteView bytes) : m_reader(bytes) { Advance(); }

    const WireField& operator*() const { return m_field; }
    bool IsAt(const Field& field) const { return m_field.number == field.number; }

    void Advance() {
        const std::uint32_t previous = std::exchange(m_field.number, End);
        Expect(m_reader.AtEnd() || (m_reader.ReadField(m_field) && m_field.number >= previous));
    }

    /// Passes over fields that the schema does not know.
    void SkipTo(std::uint32_t number = End) {
        while (m_field.number < number) Advance();
    }

    int CountRun(const Field& field) const {
        int count = 0;
        for (Cursor ahead = *this; ahead.IsAt(field); ahead.Advance()) ++count;
        return count;
    }

private:
    static constexpr std::uint32_t End = UINT32_MAX;

    WireReader m_reader;
    WireField m_field;
};

bool IsUtf8(ByteView text) {
    const auto beyondAscii = std::ranges::find_if(text, [](char byte) { return byte & 0x80; });
    return utf8::is_valid(beyondAscii, text.end());
}

std::int64_t FromZigZag(std::uint64_t bits) {
    return static_cast<std::int64_t>((bits >> 1) ^ (0 - (bits & 1)));
}

void PushMessage(lua_State* lua, const MessageLayout& layout, ByteView bytes, int depth);

void PushValue(lua_State* lua, const Field& field, const WireField& wire, int depth) {
    Expect(wire.type == field.wireType);
    const auto low = static_cast<std::uint32_t>(wire.bits);
    using enum pb::FieldDescriptor::Type;
    switch (field.type) {
    case TYPE_MESSAGE: return PushMessage(lua, *field.inner, wire.bytes, depth + 1);
    case TYPE_STRING: Expect(IsUtf8(wire.bytes)); [[fallthrough]];
    case TYPE_BYTES: return void(lua_pushlstring(lua, wire.bytes.data(), wire.bytes.size()));
    case TYPE_BOOL: return lua_pushboolean(lua, wire.bits != 0);
    case TYPE_FLOAT: return lua_pushnumber(lua, std::bit_cast<float>(low));
    case TYPE_DOUBLE: return lua_pushnumber(lua, std::bit_cast<double>(wire.bits));
    case TYPE_ENUM:
    case TYPE_INT32:
    case TYPE_SFIXED32: return lua_pushinteger(lua, static_cast<std::int32_t>(low));
    case TYPE_UINT32: return lua_pushinteger(lua, low);
    case TYPE_SINT32: return lua_pushinteger(lua, FromZigZag(low));
    case TYPE_SINT64: return lua_pushinteger(lua, FromZigZag(wire.bits));
    default: return lua_pushinteger(lua, static_cast<lua_Integer>(wire.bits));
    }
}

/// The default, for a field that is not there.
void PushSingle(lua_State* lua, const Field& field, Cursor& cursor, int depth) {
    if (!cursor.IsAt(field)) return PushValue(lua, field, {.type = field.wireType}, depth);
    PushValue(lua, field, *cursor, depth);
    cursor.Advance();
    Expect(!cursor.IsAt(field));
}

/// Sizing a table once is much cheaper than letting it grow.
int ExpectedItems(const Field& field, const Cursor& cursor) {
    if (!cursor.IsAt(field) || (*cursor).type == field.wireType) return cursor.CountRun(field);
    const ByteView packed = (*cursor).bytes;
    if (field.wireType == WireType::Varint)
        return static_cast<int>(std::ranges::count_if(packed, [](char byte) { return !(byte & 0x80); }));
    return static_cast<int>(packed.size() / (field.wireType == WireType::Fixed64 ? 8 : 4));
}

void PushList(lua_State* lua, const Field& field, Cursor& cursor, int depth) {
    lua_createtable(lua, ExpectedItems(field, cursor), 0);
    lua_Integer count = 0;
    const auto append = [&](const WireField& item) {
        PushValue(lua, field, item, depth);
        lua_rawseti(lua, -2, ++count);
    };
    for (; cursor.IsAt(field); cursor.Advance()) {
        if ((*cursor).type == field.wireType) {
            append(*cursor);
            continue;
        }
        Expect((*cursor).type == WireType::Delimited);
        WireField item{.type = field.wireType};
        for (WireReader packed((*cursor).bytes); !packed.AtEnd(); append(item)) Expect(packed.ReadValue(item));
    }
}

void PushMap(lua_State* lua, const Field& field, Cursor& cursor, int depth) {
    lua_createtable(lua, 0, cursor.CountRun(field));
    for (; cursor.IsAt(field); cursor.Advance()) {
        Expect((*cursor).type == WireType::Delimited);
        Cursor entry((*cursor).bytes);
        PushSingle(lua, field.inner->Key(), entry, depth + 1);
        PushSingle(lua, field.inner->Mapped(), entry, depth + 1);
        entry.SkipTo();
        lua_rawset(lua, -3);
    }
}

void PushMessage(lua_State* lua, const MessageLayout& layout, ByteView bytes, int depth) {
    Expect(depth <= DeepestNesting);
    luaL_checkstack(lua, RoomPerLevel, nullptr);
    lua_createtable(lua, 0, layout.capacity);

    Cursor cursor(bytes);
    std::uint64_t oneofsSet = 0;
    for (const Field& field : layout.fields) {
        cursor.SkipTo(field.number);
        if (field.canBeAbsent && !cursor.IsAt(field)) continue;
        if (field.oneof) {
            const std::uint64_t bit = std::uint64_t{1} << field.oneof->index();
            Expect(!(oneofsSet & bit));
            oneofsSet |= bit;
        }
        switch (field.shape) {
        case MessageLayout::Shape::Single: PushSingle(lua, field, cursor, depth); break;
        case MessageLayout::Shape::List: PushList(lua, field, cursor, depth); break;
        case MessageLayout::Shape::Map: PushMap(lua, field, cursor, depth); break;
        }
        lua_setfield(lua, -2, field.name);
    }
    cursor.SkipTo();
}

bool TryPush(lua_State* lua, const pb::Descriptor& type, ByteView bytes) {
    const int top = lua_gettop(lua);
    try {
        PushMessage(lua, MessageLayout::Of(type), bytes, 0);
        return true;
    } catch (const Irregular&) {
        lua_settop(lua, top);
        if (bytes.size() >= LargeMessage) lua_gc(lua, LUA_GCCOLLECT);
        return false;
    }
}

} // namespace

void PushDecodedTable(lua_State* lua, const pb::Descriptor& type, ByteView bytes) {
    if (TryPush(lua, type, bytes)) return;
    const auto message = MessageRegistry::Create(type);
    ParseMessage(*message, bytes);
    message->DiscardUnknownFields();
    if (!TryPush(lua, type, message->SerializeAsString())) throw Engine::Error("{} is malformed", type.full_name());
}

} // namespace VEXA::Proto
