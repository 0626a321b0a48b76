#pragma once

#include <string>
#include <string_view>

/// Keeps tokens, secrets, passwords and verification codes out of the log. They are known by their names, or by their
/// place in a URL, ahead of its host.
namespace CurlQuarn::Secrets {

inline constexpr std::string_view Mask = "***";

bool IsSecret(std::string_view name);

/// Masks the members of JSON text, the arguments of a URL or a form, and the user and password of every URL in the
/// text: "http://***@host/". The text may be cut off anywhere.
std::string Masked(std::string_view text);

} // namespace CurlQuarn::Secrets
