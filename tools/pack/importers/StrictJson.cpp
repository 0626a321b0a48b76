/*
 * Parses JSON twice: first into the document that is returned, then as a stream of events that
 * only looks for repeated keys. The second pass is needed because the finished document no longer
 * shows that a key was repeated.
 */
#include "pack/importers/StrictJson.h"

#include "engine/base/Error.h"

#include <set>

namespace Pack {
namespace {

/// Walks a document and looks only at its keys. A parser callback would serve too, but takes quadratic
/// time over a long list of objects.
class KeyChecker : public nlohmann::json_sax<Json> {
public:
    bool start_object(std::size_t) override {
        // One set for each open object, innermost last. So {"a":{"a":1}} passes, while
        // {"a":1,"a":2} throws.
        m_keys.emplace_back();
        return true;
    }
    bool key(std::string& key) override {
        if (!m_keys.back().insert(key).second) throw Engine::Error("the key '{}' occurs twice", key);
        return true;
    }
    bool end_object() override {
        m_keys.pop_back();
        return true;
    }

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(std::int64_t) override { return true; }
    bool number_unsigned(std::uint64_t) override { return true; }
    bool number_float(double, const std::string&) override { return true; }
    bool string(std::string&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    // Not reached from ParseStrictJson, whose first pass has already thrown on malformed text.
    // That is also why the result of the second pass can be ignored.
    bool parse_error(std::size_t, const std::string&, const Json::exception&) override { return false; }

private:
    std::vector<std::set<std::string>> m_keys;
};

} // namespace

Json ParseStrictJson(std::string_view text) {
    constexpr bool allowComments = true;
    Json document = Json::parse(text, nullptr, true, allowComments);
    KeyChecker check;
    Json::sax_parse(text, &check, Json::input_format_t::json, true, allowComments);
    return document;
}

} // namespace Pack
