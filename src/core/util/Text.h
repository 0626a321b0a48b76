#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Helpers for text. A view that one gives points into the text it was given, which must outlive it.
namespace VEXA::Utility::Text {

inline constexpr std::string_view WhiteSpace = " \t\n\v\f\r";

/// Without any of `characters` at either end.
std::string_view Trim(std::string_view text, std::string_view characters = WhiteSpace);

/// Keeps empty pieces, so there is always one more piece than there are separators.
std::vector<std::string_view> Split(std::string_view text, char separator);

/// Every `from` replaced by `to`, from left to right; what `to` brings in is not searched again.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

} // namespace VEXA::Utility::Text
