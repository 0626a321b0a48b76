#pragma once

#include <optional>
#include <string>

namespace Engine::Links {

/// Hands the URL to the program that the device has for it, and gives why it could not, if it could not. The URL may
/// carry secrets, so logging it is left to a caller that knows how to mask them.
std::optional<std::string> Open(const std::string& url);

} // namespace Engine::Links
