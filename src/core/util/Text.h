#pragma once

#include <string_view>
#include <vector>

/// Views into a text, which must outlive them.
namespace VEXA::Utility::Text {

inline constexpr std::string_view WhiteSpace = " \t\n\v\f\r";

/// Without any of `characters` at either end.
std::string_view Trim(std::string_view text, std::string_view characters = WhiteSpace);

/// Keeps empty pieces, so there is always one more piece than there are separators.
std::vector<std::string_view> Split(std::string_view text, char separator);

} // namespace VEXA::Utility::Text
