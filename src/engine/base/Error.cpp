/*
 * Puts C++ types and caught exceptions into words, falling back to the raw type name or a fixed
 * text where nothing better can be had.
 */
#include "engine/base/Error.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Engine {
namespace {

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search goes on behind the inserted text, so a replacement is never itself replaced.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace

std::string DottedName(const std::type_info& type) {
    // The demangler allocates with `malloc`, hence `free`; it gives null when it fails.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
    std::string name = demangled ? demangled.get() : type.name();
    // This has to come before the dots, which would break up the pattern: `Engine::(anonymous
    // namespace)::Output` becomes "Engine.Output".
    ReplaceAll(name, "(anonymous namespace)::", "");
    ReplaceAll(name, "::", ".");
    return name;
}

std::string MessageOf(const std::exception_ptr& failure) {
    if (!failure) return {};
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "unknown failure";
    }
}

} // namespace Engine
