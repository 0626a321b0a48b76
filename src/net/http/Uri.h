#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace VEXA::Network {

/// An absolute URI of any scheme, taken apart.
struct Uri {
    /// Throws an `Engine::Error` for text that is no absolute URI.
    static Uri Parse(std::string_view given);
    static std::optional<Uri> TryParse(std::string_view given);

    bool IsHttp() const { return scheme == "http" || scheme == "https"; }
    bool IsLoopback() const;

    /// What follows the path's last "/", with its escapes decoded. It may hold any byte, an escaped "/" included.
    std::string LastSegment() const;

    /// The whole URI, with the characters that a URI cannot hold escaped.
    std::string text;

    /// Both in lower case. An IPv6 address comes without its brackets.
    std::string scheme;
    std::string host;

    /// Only a port that the text names.
    std::optional<int> port;

    /// Without the query, and with its escapes decoded.
    std::string path;
};

/// "?a=1&b=2" for a map's entries, in its order and with nothing escaped; empty for an empty map.
template <class Map, class TextOf>
std::string PlainQuery(const Map& entries, TextOf textOf) {
    std::string query;
    for (const auto& [key, value] : entries) query += (query.empty() ? '?' : '&') + key + '=' + textOf(value);
    return query;
}

} // namespace VEXA::Network
