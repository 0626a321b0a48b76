#pragma once

#include <nlohmann/json.hpp>

namespace Pack {

using Json = nlohmann::json;

/// Comments are allowed. A key that occurs twice in one object throws, since one of its values would be lost.
Json ParseStrictJson(std::string_view text);

} // namespace Pack
