#pragma once

#include <algorithm>
#include <string>
#include <string_view>

/// Text as network protocols treat it: by ASCII, whatever the locale.
namespace VEXA::Network::Ascii {

constexpr char Lower(char letter) {
    return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
}

constexpr char Upper(char letter) {
    return letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
}

inline std::string Lower(std::string_view given) {
    std::string text(given);
    for (char& letter : text) letter = Lower(letter);
    return text;
}

inline std::string Upper(std::string_view given) {
    std::string text(given);
    for (char& letter : text) letter = Upper(letter);
    return text;
}

inline bool EqualIgnoringCase(std::string_view first, std::string_view second) {
    return std::ranges::equal(first, second, [](char one, char other) { return Lower(one) == Lower(other); });
}

/// Takes what comes before the next `separator`, or all there is, off the front of `rest`. The separator goes too.
inline std::string_view TakeUntil(std::string_view& rest, char separator) {
    const std::string_view taken = rest.substr(0, rest.find(separator));
    rest.remove_prefix(std::min(taken.size() + 1, rest.size()));
    return taken;
}

} // namespace VEXA::Network::Ascii
