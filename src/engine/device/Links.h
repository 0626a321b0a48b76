#pragma once

#include <string>

namespace Engine::Links {

/// Hands the URL to the program that the device has for it. One that cannot be opened is logged.
void Open(const std::string& url);

} // namespace Engine::Links
