/*
 * Reads the heads that a transfer has collected, one after the other, each replacing the last, and
 * accepts the final one only if its status is in range.
 */
#include "net/http/ResponseHead.h"

#include "core/util/Text.h"
#include "engine/base/Error.h"
#include "net/http/Ascii.h"

#include <charconv>

namespace CurlQuarn {
namespace {

using namespace VEXA::Network;
using VEXA::Utility::Text::Trim;

constexpr int LowestFinalStatus = 200;
constexpr int HighestStatus = 999;

std::string_view TakeLine(std::string_view& rest) {
    std::string_view line = Ascii::TakeUntil(rest, '\n');
    if (line.ends_with('\r')) line.remove_suffix(1);
    return line;
}

ResponseHead TakeHead(std::string_view& rest) {
    std::string_view statusLine = TakeLine(rest);
    ResponseHead head{.httpVersion = std::string(Ascii::TakeUntil(statusLine, ' '))};
    const std::string_view status = Ascii::TakeUntil(statusLine, ' ');
    // The whole word must be a number: "20x" gives 0, which Parse refuses.
    if (std::from_chars(status.begin(), status.end(), head.status).ptr != status.end()) head.status = 0;
    head.reason = statusLine;

    // Ends at the blank line after the headers, or where the text runs out, since TakeLine then
    // returns nothing.
    for (std::string line(TakeLine(rest)); !line.empty(); line = TakeLine(rest)) {
        // A line that begins with a blank continues the one before.
        while (rest.starts_with(' ') || rest.starts_with('\t')) line.append(" ").append(Trim(TakeLine(rest)));
        if (!head.headers.SetLine(line)) throw Engine::Error("the answer has a header without a colon");
    }
    return head;
}

} // namespace

ResponseHead ResponseHead::Parse(std::string_view received) {
    ResponseHead head;
    while (received.starts_with("HTTP/")) head = TakeHead(received);
    // After "100 Continue" and then "200 OK", 200 is left; text without any head leaves 0 and
    // throws.
    if (head.status < LowestFinalStatus || head.status > HighestStatus)
        throw Engine::Error("the answer has no final status");
    return head;
}

} // namespace CurlQuarn
