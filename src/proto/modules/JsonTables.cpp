#include "proto/modules/JsonTables.h"

#include "engine/script/LuaStack.h"
#include "proto/Protobuf.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <utf8.h>

#include <cmath>

namespace VEXA::Proto {
namespace {

using namespace Engine;
using Engine::Lua::Borrow;
using Json = nlohmann::json;

/// Stack slots that one level of nesting takes.
constexpr int RoomPerLevel = 6;

/// Of the text that the parser had read when it failed, which can be a whole string of many MiB.
constexpr std::size_t LongestExcerpt = 64;

/// The parser's account of a fault, without its own prefix, and with at most the start of `lastRead`, the text that it
/// had last read and quotes, wherever that stands. What follows that text ("; expected ...") stays, whatever the text
/// itself holds.
std::string Describe(std::string_view message, std::string_view lastRead) {
    message.remove_prefix(std::min(message.size(), message.find("] ") + 2));
    const std::size_t start = lastRead.size() > LongestExcerpt ? message.find(fmt::format("'{}'", lastRead)) : 0;
    if (lastRead.size() <= LongestExcerpt || start == std::string_view::npos) return std::string(message);
    // Not inside a character of several bytes.
    const std::size_t from = start + 1;
    std::size_t cut = from + LongestExcerpt;
    while (cut > from && (static_cast<unsigned char>(message[cut]) & 0xC0) == 0x80) --cut;
    return fmt::format("{}...{}", message.substr(0, cut), message.substr(from + lastRead.size()));
}

/// Builds tables on the stack straight from the parser's events.
class TableBuilder final : public Json::json_sax_t {
public:
    explicit TableBuilder(lua_State* lua) : m_lua(lua) {}

    bool null() override { return Add({}); }
    bool boolean(bool value) override { return Add(Value::Bool(value)); }
    bool number_integer(number_integer_t value) override { return Add(Value::Integer(value)); }
    bool number_unsigned(number_unsigned_t value) override { return Add(Value::Integer(std::int64_t(value))); }
    bool number_float(number_float_t value, const string_t&) override { return Add(Value::Number(value)); }
    bool string(string_t& value) override { return Add(Value::Borrowed(value)); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return Open(InObject); }
    bool start_array(std::size_t) override { return Open(0); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool key(string_t& name) override {
        lua_pushlstring(m_lua, name.data(), name.size());
        return true;
    }

    bool parse_error(std::size_t, const std::string& lastRead, const Json::exception& error) override {
        throw Error("json: {}", Describe(error.what(), lastRead));
    }

private:
    static constexpr lua_Integer InObject = -1;

    bool Open(lua_Integer count) {
        if (m_counts.size() == DeepestNesting) throw Error("json: the text is nested too deeply");
        luaL_checkstack(m_lua, RoomPerLevel, nullptr);
        lua_newtable(m_lua);
        m_counts.push_back(count);
        return true;
    }

    bool Close() {
        m_counts.pop_back();
        return Attach();
    }

    bool Add(const Value& value) {
        Engine::Lua::Push(m_lua, value);
        return Attach();
    }

    bool Attach() {
        if (m_counts.empty()) return true;
        if (m_counts.back() == InObject) lua_rawset(m_lua, -3);
        else lua_rawseti(m_lua, -2, ++m_counts.back());
        return true;
    }

    lua_State* m_lua;
    std::vector<lua_Integer> m_counts; ///< for each open container, its items so far
};

/// Every `Write` takes its value from the top of the stack and leaves it there.
class JsonWriter {
public:
    explicit JsonWriter(lua_State* lua) : m_lua(lua) {}

    std::string Take() { return std::move(m_out); }

    void WriteValue() {
        if (lua_istable(m_lua, -1)) return WriteTable();
        const Value value = Borrow(m_lua, -1);
        switch (value.GetKind()) {
        case Value::Kind::None: m_out += "null"; return;
        case Value::Kind::Bool:
        case Value::Kind::Integer: m_out += value.ToString(); return;
        case Value::Kind::Text: return AppendText(value.AsText());
        case Value::Kind::Number:
            if (std::isfinite(value.AsNumber())) return void(m_out += fmt::to_string(value.AsNumber()));
            [[fallthrough]];
        default: Fail(fmt::format("cannot be {}", value.Description()));
        }
    }

private:
    struct Key {
        std::string text;
        std::optional<lua_Integer> number;

        auto operator<=>(const Key&) const = default;
    };

    void WriteTable() {
        const void* table = lua_topointer(m_lua, -1);
        if (std::ranges::find(m_open, table) != m_open.end()) Fail("contains itself");
        if (m_open.size() == DeepestNesting) Fail("is nested too deeply");
        luaL_checkstack(m_lua, RoomPerLevel, nullptr);
        m_open.push_back(table);
        const lua_Integer length = ArrayLength();
        length > 0 ? WriteArray(length) : WriteObject();
        m_open.pop_back();
    }

    /// 0 for a table that is no array.
    lua_Integer ArrayLength() {
        lua_Integer count = 0, highest = 0;
        for (lua_pushnil(m_lua); lua_next(m_lua, -2); lua_pop(m_lua, 1), ++count) {
            const lua_Integer position = lua_isinteger(m_lua, -2) ? lua_tointeger(m_lua, -2) : 0;
            if (position < 1) {
                lua_pop(m_lua, 2);
                return 0;
            }
            highest = std::max(highest, position);
        }
        return highest <= 2 * count ? highest : 0;
    }

    void WriteArray(lua_Integer length) {
        for (lua_Integer position = 1; position <= length; ++position) {
            m_out += position == 1 ? '[' : ',';
            WriteEntry({.number = position});
        }
        m_out += ']';
    }

    void WriteObject() {
        m_out += '{';
        for (const Key& key : SortedKeys()) {
            if (m_out.back() != '{') m_out += ',';
            AppendText(key.text);
            m_out += ':';
            WriteEntry(key);
        }
        m_out += '}';
    }

    std::vector<Key> SortedKeys() {
        std::vector<Key> keys;
        for (lua_pushnil(m_lua); lua_next(m_lua, -2); lua_pop(m_lua, 1)) {
            const Value key = Borrow(m_lua, -2);
            if (key.GetKind() == Value::Kind::Integer) keys.push_back({key.ToString(), key.AsInteger()});
            else if (key.IsText()) keys.push_back({key.ToString()});
            else Fail(fmt::format("cannot have {} as a key", key.Description()));
        }
        std::ranges::sort(keys);
        return keys;
    }

    void WriteEntry(const Key& key) {
        if (key.number) lua_pushinteger(m_lua, *key.number);
        else lua_pushlstring(m_lua, key.text.data(), key.text.size());
        lua_rawget(m_lua, -2);
        m_path.push_back(&key);
        WriteValue();
        m_path.pop_back();
        lua_pop(m_lua, 1);
    }

    void AppendText(std::string_view text) {
        if (!utf8::is_valid(text.begin(), text.end())) Fail("holds text that is not valid UTF-8");
        m_out += Json(text).dump();
    }

    [[noreturn]] void Fail(std::string_view problem) const {
        std::string place = "value";
        for (const Key* key : m_path) place += key->number ? fmt::format("[{}]", *key->number) : '.' + key->text;
        throw Error("json: {} {}", place, problem);
    }

    lua_State* m_lua;
    std::string m_out;
    std::vector<const void*> m_open;
    std::vector<const Key*> m_path;
};

} // namespace

void PushJson(lua_State* lua, std::string_view text) {
    if (text.empty()) return lua_pushnil(lua);
    TableBuilder builder(lua);
    Json::sax_parse(text, &builder);
}

std::string WriteJson(lua_State* lua, int index) {
    JsonWriter writer(lua);
    lua_pushvalue(lua, index);
    writer.WriteValue();
    lua_pop(lua, 1);
    return writer.Take();
}

} // namespace VEXA::Proto
