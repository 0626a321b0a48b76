#pragma once

#include <optional>
#include <string>

namespace CurlQuarn {

class CurlEasy;

/// Renders a request's bodies as text for the debug dump, or gives none. Runs on the thread that performs.
class CurlDecoder {
public:
    virtual ~CurlDecoder() = default;

    virtual std::optional<std::string> DecodeOutData(const CurlEasy& transfer) const = 0;
    virtual std::optional<std::string> DecodeInData(const CurlEasy& transfer) const = 0;
};

} // namespace CurlQuarn
