#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace CurlQuarn {

/// HTTP headers in the order in which they were first set. Names compare without regard to case.
class HeaderDict {
public:
    std::optional<std::string> Get(std::string_view name) const;
    void Set(std::string_view name, std::string_view value);
    void Remove(std::string_view name);

    /// Sets the header of a line "name: value". False for a line without a colon.
    bool SetLine(std::string_view line);

    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }

private:
    std::vector<std::pair<std::string, std::string>> m_entries;
};

/// False for text that would end the line of the message head that it is put on, and begin another.
bool FitsOnHeaderLine(std::string_view text);

} // namespace CurlQuarn
