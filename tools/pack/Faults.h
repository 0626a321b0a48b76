#pragma once

#include <string>
#include <vector>

namespace Pack {

/// The faults of one run. Packing goes on past each, so that one run shows them all.
class Faults {
public:
    /// Those beyond are counted but not shown.
    static constexpr std::size_t Shown = 50;

    void Add(std::string message);
    std::size_t Count() const { return m_count; }

    /// Throws an `Error` that gives each, one to a line, when there is any.
    void ThrowIfAny() const;

private:
    std::vector<std::string> m_shown;
    std::size_t m_count = 0;
};

} // namespace Pack
