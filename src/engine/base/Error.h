#pragma once

#include <fmt/core.h>

#include <stdexcept>
#include <string>
#include <typeinfo>

namespace Engine {

/// A failure whose message is meant for a person: `throw Error("no scene named '{}'", name)`.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}

    template <class First, class... Rest>
    Error(fmt::format_string<const First&, const Rest&...> format, const First& first, const Rest&... rest)
        : std::runtime_error(fmt::vformat(format, fmt::make_format_args(first, rest...))) {}
};

/// Raised by the use of an object that has been destroyed, or of a handle that never had one.
class MissingObjectError : public Error {
public:
    using Error::Error;
};

/// A C++ type's name as scripts and content spell it: `VEXA::Utility::Timer` is "VEXA.Utility.Timer".
std::string DottedName(const std::type_info& type);

std::string MessageOf(const std::exception_ptr& failure);

} // namespace Engine
