/*
 * Takes absolute URIs apart with libcurl's parser. TryParse escapes what may not stand in a URI,
 * then fills the fields from the parser; Parse does the same but throws. LastSegment and
 * IsLoopback work on those fields alone, without any name lookup.
 */
#include "net/http/Uri.h"

#include "core/util/Text.h"
#include "engine/base/Error.h"
#include "net/http/Ascii.h"
#include "net/http/Secrets.h"

#include <arpa/inet.h>
#include <curl/curl.h>

namespace VEXA::Network {
namespace {

bool BeginsEscape(std::string_view text) {
    const auto isHex = [](unsigned char digit) { return std::isxdigit(digit) != 0; };
    return text.size() >= 3 && isHex(text[1]) && isHex(text[2]);
}

// A "%" stays only ahead of two hex digits, so existing escapes are not escaped twice: "a b%zz"
// becomes "a%20b%25zz".
std::string EscapeForbidden(std::string_view text) {
    constexpr std::string_view Forbidden = "\"<>\\^`{|}";
    std::string escaped;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const bool fits = byte == '%' ? BeginsEscape(text.substr(i))
                                      : byte > ' ' && byte <= '~' && Forbidden.find(text[i]) == std::string_view::npos;
        if (fits) escaped += text[i];
        else escaped += fmt::format("%{:02X}", byte);
    }
    return escaped;
}

std::optional<std::string> PartOf(CURLU* url, CURLUPart part, unsigned flags = 0) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, flags) != CURLUE_OK) return std::nullopt;
    // The text is copied into the result before the temporary pointer frees it.
    return std::unique_ptr<char, void (*)(void*)>(text, curl_free).get();
}

} // namespace

Uri Uri::Parse(std::string_view given) {
    if (std::optional<Uri> uri = TryParse(given)) return std::move(*uri);
    // The message leaves the query out and masks the rest.
    throw Engine::Error("'{}' is not an absolute URI", CurlQuarn::Secrets::Masked(given.substr(0, given.find('?'))));
}

std::optional<Uri> Uri::TryParse(std::string_view given) {
    const std::unique_ptr<CURLU, void (*)(CURLU*)> url(curl_url(), curl_url_cleanup);
    Uri uri{.text = EscapeForbidden(given)};
    if (curl_url_set(url.get(), CURLUPART_URL, uri.text.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return std::nullopt;

    uri.scheme = Ascii::Lower(PartOf(url.get(), CURLUPART_SCHEME).value_or(""));
    // An IPv6 host loses its brackets here, which is why IsLoopback compares with "::1".
    uri.host = Ascii::Lower(Utility::Text::Trim(PartOf(url.get(), CURLUPART_HOST).value_or(""), "[]"));
    uri.path = PartOf(url.get(), CURLUPART_PATH, CURLU_URLDECODE).value_or("");
    // Set only when the URI names a port; the parser has already checked its range.
    if (const auto port = PartOf(url.get(), CURLUPART_PORT)) uri.port = std::stoi(*port);
    return uri;
}

std::string Uri::LastSegment() const {
    const std::string address = text.substr(0, text.find_first_of("?#"));
    const std::string segment = path == "/" ? "" : address.substr(address.rfind('/') + 1);
    int length = 0;
    const std::unique_ptr<char, void (*)(void*)> plain(curl_easy_unescape(nullptr, segment.c_str(), 0, &length),
                                                       curl_free);
    return plain ? std::string(plain.get(), static_cast<std::size_t>(length)) : "";
}

bool Uri::IsLoopback() const {
    // The first of the four numbers decides, so all of 127.x.x.x counts.
    if (in_addr address{}; inet_pton(AF_INET, host.c_str(), &address) == 1)
        return ntohl(address.s_addr) >> IN_CLASSA_NSHIFT == IN_LOOPBACKNET;
    return host == "localhost" || host == "::1";
}

} // namespace VEXA::Network
