/*
 * Keeps headers in a flat list that is searched from the front, with Set as the one way in, so a
 * name stands there once at most.
 */
#include "net/http/HeaderDict.h"

#include "core/util/Text.h"
#include "net/http/Ascii.h"

namespace CurlQuarn {
namespace {

using namespace VEXA::Network;
using VEXA::Utility::Text::Trim;
using namespace std::string_view_literals;

auto IsNamed(std::string_view name) {
    return [name](const auto& entry) { return Ascii::EqualIgnoringCase(entry.first, name); };
}

} // namespace

std::optional<std::string> HeaderDict::Get(std::string_view name) const {
    const auto found = std::ranges::find_if(m_entries, IsNamed(name));
    return found == m_entries.end() ? std::nullopt : std::optional(found->second);
}

// A second Set changes the value alone: the entry keeps its place and the spelling it was first
// given.
void HeaderDict::Set(std::string_view name, std::string_view value) {
    if (const auto found = std::ranges::find_if(m_entries, IsNamed(name)); found != m_entries.end())
        found->second = value;
    else m_entries.emplace_back(name, value);
}

void HeaderDict::Remove(std::string_view name) {
    std::erase_if(m_entries, IsNamed(name));
}

// Only the first colon divides, so "Host: a:80" gives "a:80".
bool HeaderDict::SetLine(std::string_view line) {
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) return false;
    Set(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
    return true;
}

// The sv suffix keeps the NUL in the set; a plain literal would end before it.
bool FitsOnHeaderLine(std::string_view text) {
    return text.find_first_of("\r\n\0"sv) == std::string_view::npos;
}

} // namespace CurlQuarn
