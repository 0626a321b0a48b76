#pragma once

#include "net/http/HeaderDict.h"

namespace CurlQuarn {

/// The status line and the headers of an answer.
struct ResponseHead {
    /// Reads the last head of those that a transfer has received, so interim answers do not count; nor do
    /// trailers. Throws an `Engine::Error` when it cannot be read.
    static ResponseHead Parse(std::string_view received);

    std::string httpVersion;
    int status = 0;
    std::string reason;
    HeaderDict headers;
};

} // namespace CurlQuarn
