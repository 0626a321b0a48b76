#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace VEXA::Network::Rest {

/// The credentials and the identity that requests send. They are asked for when a request is performed.
class RestParams {
public:
    virtual std::optional<std::string> GetClientId() const = 0;
    virtual std::optional<std::string> GetClientSecret() const = 0;
    virtual std::optional<std::string> GetAccessToken() const = 0;
    virtual std::optional<std::string> GetOpenId() const = 0;
    virtual std::int64_t GetWorldId() const = 0;

protected:
    ~RestParams() = default;
};

} // namespace VEXA::Network::Rest
