#pragma once

#include <cstdint>
#include <string>

namespace VEXA::Debug {

enum class LogLevel : std::int32_t { Debug, Info, Warning, Error };

/// The member's name, or the number for a value outside the enumeration. Any thread may ask.
std::string NameOf(LogLevel level);

} // namespace VEXA::Debug
