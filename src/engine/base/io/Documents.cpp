/*
 * Reading and writing take different routes. JSON and CBOR input both drive one event handler,
 * which assembles values on a stack of open containers without building a library tree first.
 * Output first copies the value into a library tree, which is then written in either format.
 */
#include "engine/base/io/Documents.h"

#include "engine/base/Error.h"
#include "engine/base/types/Convert.h"

#include <nlohmann/json.hpp>

namespace Engine::Documents {
namespace {

using Json = nlohmann::ordered_json;

/// Builds values straight from the parser's events, which is also where nesting can be stopped before the
/// parser's own recursion runs out of stack.
class ValueBuilder final : public Json::json_sax_t {
public:
    Value Take() { return std::move(m_result); }

    bool null() override { return Add(nullptr); }
    bool boolean(bool value) override { return Add(value); }
    bool number_integer(number_integer_t value) override { return Add(value); }
    bool number_unsigned(number_unsigned_t value) override { return Add(value); }
    bool number_float(number_float_t value, const string_t&) override { return Add(value); }
    bool string(string_t& value) override { return Add(Value::Text(std::move(value))); }
    // CBOR byte strings become ordinary texts, so writing such a document again gives text strings
    // in their place.
    bool binary(binary_t& value) override { return Add(Value::Text({value.begin(), value.end()})); }
    bool start_object(std::size_t) override { return Open(true); }
    bool start_array(std::size_t) override { return Open(false); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool key(string_t& name) override {
        // Held until the value arrives. Each open container has its own key, so a nested map does
        // not overwrite the one its parent is waiting to use.
        m_open.back().key = std::move(name);
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const Json::exception& error) override {
        // Cuts off the library's bracketed prefix: "[json.exception.parse_error.101] parse error"
        // becomes "parse error".
        const std::string_view message = error.what();
        throw Error(std::string(message.substr(message.find("] ") + 2)));
    }

private:
    static constexpr std::size_t DeepestNesting = 200;

    struct Container {
        bool isMap = false;
        ValueMap entries;
        ValueList items;
        std::string key;
    };

    bool Open(bool isMap) {
        // Only containers still open count, so siblings add nothing: 200 levels are accepted, and
        // opening the 201st throws.
        if (m_open.size() == DeepestNesting) throw Error("the document is nested too deeply");
        m_open.emplace_back().isMap = isMap;
        return true;
    }

    bool Close() {
        // Taken off the stack before it is added, so that `Add` finds the parent on top, or no
        // container at all for the outermost one.
        Container done = std::move(m_open.back());
        m_open.pop_back();
        return Add(done.isMap ? Value::Map(std::move(done.entries)) : Value::List(std::move(done.items)));
    }

    // For {"a": [1]}, the 1 goes into the open list; closing the list appends it to the map under
    // "a"; closing the map finds the stack empty and makes it the result.
    bool Add(Value value) {
        if (m_open.empty()) m_result = std::move(value);
        else if (Container& top = m_open.back(); top.isMap) top.entries.Append(std::move(top.key), std::move(value));
        else top.items.push_back(std::move(value));
        return true;
    }

    std::vector<Container> m_open;
    Value m_result;
};

Value Parse(std::string_view input, Json::input_format_t format) {
    ValueBuilder builder;
    // The first flag demands that the input ends after one document, so trailing data is an error;
    // the second skips comments, which matters for JSON alone.
    Json::sax_parse(input, &builder, format, true, true);
    return builder.Take();
}

Json ToTree(const Value& value) {
    switch (value.GetKind()) {
    case Value::Kind::None: return nullptr;
    case Value::Kind::Bool: return value.IsTruthy();
    case Value::Kind::Integer: return value.AsInteger();
    case Value::Kind::Number: return value.AsNumber();
    case Value::Kind::Text: return std::string(value.AsText());
    case Value::Kind::List: {
        Json list = Json::array();
        for (const Value& item : *value.AsList()) list.push_back(ToTree(item));
        return list;
    }
    case Value::Kind::Map: {
        Json map = Json::object();
        // Should a key occur twice, it keeps its first place and takes the last value.
        for (const auto& [key, item] : *value.AsMap()) map[key] = ToTree(item);
        return map;
    }
    // Thrown from any depth, so one unsuitable item fails the whole document before anything is
    // written.
    default: throw Error("a document cannot hold {}", value.Description());
    }
}

} // namespace

Value FromJson(std::string_view text) {
    return Parse(text, Json::input_format_t::json);
}

std::string ToJson(const Value& document) {
    // The `false` leaves characters beyond ASCII as UTF-8 instead of escaping them, and the
    // handler replaces malformed bytes where the default would throw.
    return ToTree(document).dump(-1, ' ', false, Json::error_handler_t::replace);
}

Value FromCbor(ByteView bytes) {
    return Parse(bytes, Json::input_format_t::cbor);
}

Bytes ToCbor(const Value& document) {
    Bytes bytes;
    // Texts are written without a UTF-8 check, so their bytes stay as they are, unlike in
    // `ToJson`.
    Json::to_cbor(ToTree(document), bytes);
    return bytes;
}

} // namespace Engine::Documents
