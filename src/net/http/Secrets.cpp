/*
 * Masks text in two passes. WithoutUserInfo first hides what stands before the "@" of each URL;
 * Masked then walks the result name by name and hides the value after each name that IsSecret
 * knows. Values end by the rules of a form or of JSON, whichever the character after the name
 * suggests.
 */
#include "net/http/Secrets.h"

#include "core/util/Text.h"
#include "net/http/Ascii.h"

namespace CurlQuarn::Secrets {
namespace {

using namespace VEXA::Network;
using VEXA::Utility::Text::Trim;

// Sought anywhere within a name that is in lower case and without "_" and "-", so "Access-Token"
// matches "token".
constexpr std::string_view SecretWords[] = {"token",         "secret",   "password", "passwd",  "pwd",
                                            "authorization", "cookie",   "verif",    "captcha", "smscode",
                                            "authcode",      "codedata", "appkey"};

// Without a hit the whole length counts, so a value that is cut off is masked to its end.
std::size_t FirstOf(std::string_view text, std::string_view wanted) {
    return std::min(text.find_first_of(wanted), text.size());
}

/// The length of the JSON string with which `text` begins, quotes included.
std::size_t StringLength(std::string_view text) {
    // A backslash skips the character after it, so an escaped quote does not end the string.
    for (std::size_t i = 1; i < text.size(); i += text[i] == '\\' ? 2 : 1)
        if (text[i] == '"') return i + 1;
    return text.size();
}

/// An object counts for nothing: its members have names of their own.
std::size_t JsonValueLength(std::string_view text) {
    if (text.starts_with('{')) return 0;
    if (text.starts_with('"')) return StringLength(text);
    if (!text.starts_with('[')) return FirstOf(text, ",}]");
    std::size_t length = 0;
    // Strings are stepped over whole, so a bracket inside one does not count: for ["a]",1] the
    // length is 8.
    for (int depth = 0; length < text.size();) {
        const char next = text[length];
        length += next == '"' ? StringLength(text.substr(length)) : 1;
        depth += (next == '[') - (next == ']');
        if (depth == 0) break;
    }
    return length;
}

std::size_t NameLength(std::string_view text) {
    const auto isOfName = [](unsigned char letter) { return std::isalnum(letter) || letter == '_' || letter == '-'; };
    return static_cast<std::size_t>(std::ranges::find_if_not(text, isOfName) - text.begin());
}

/// "user:password@" ahead of a host is the URL's own secret, whatever it is called.
std::string WithoutUserInfo(std::string_view text) {
    constexpr std::string_view SchemeEnd = "://";
    std::string masked;
    for (std::size_t start = text.find(SchemeEnd); start != std::string_view::npos; start = text.find(SchemeEnd)) {
        start += SchemeEnd.size();
        masked += text.substr(0, start);
        text.remove_prefix(start);
        const std::string_view authority = text.substr(0, FirstOf(text, "/?#\\\" '<>\r\n\t"));
        if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
            masked += Mask;
            text.remove_prefix(at);
        }
    }
    return masked += text;
}

} // namespace

bool IsSecret(std::string_view name) {
    std::string letters = Ascii::Lower(name);
    std::erase_if(letters, [](char letter) { return letter == '_' || letter == '-'; });
    const auto isInName = [&](std::string_view word) { return letters.find(word) != std::string::npos; };
    // "code" must be the whole name, or "zipcode" would be hidden too.
    return letters == "code" || std::ranges::any_of(SecretWords, isInName);
}

std::string Masked(std::string_view given) {
    const std::string withoutUserInfo = WithoutUserInfo(given);
    std::string_view text = withoutUserInfo;
    std::string masked;
    const auto keep = [&](std::size_t length) {
        masked += text.substr(0, length);
        text.remove_prefix(std::min(length, text.size()));
    };
    const auto hide = [&](std::size_t length) {
        if (length > 0) masked += Mask;
        text.remove_prefix(length);
    };

    while (!text.empty()) {
        const std::string_view name = text.substr(0, NameLength(text));
        // At least one character goes each time, which is what brings the loop to its end.
        keep(std::max<std::size_t>(name.size(), 1));
        if (name.empty() || !IsSecret(name)) continue;
        if (text.starts_with('=')) {
            keep(1);
            hide(FirstOf(text, "&#\" \r\n"));
        } else if (text.starts_with('"') && Trim(text.substr(1)).starts_with(':')) {
            // Keeps the colon and the blanks, so the mask replaces the value alone. If the text
            // stops there, the search finds nothing and keep takes all that is left.
            keep(text.find_first_not_of(" \t\r\n", text.find(':') + 1));
            hide(JsonValueLength(text));
        }
    }
    return masked;
}

} // namespace CurlQuarn::Secrets
