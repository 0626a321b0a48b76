#include "engine/device/Links.h"

#include <SDL.h>

namespace Engine::Links {

std::optional<std::string> Open(const std::string& url) {
    // The desktop's opener takes it on a command line, where anything but a scheme could pass for an option.
    const bool hasScheme = SDL_isalpha(url[0]) && url.find(':') != std::string::npos;
    if (hasScheme && SDL_OpenURL(url.c_str()) == 0) return std::nullopt;
    return hasScheme ? SDL_GetError() : "it is no URL";
}

} // namespace Engine::Links
