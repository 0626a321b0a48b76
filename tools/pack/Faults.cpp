/*
 * Keeps the first `Shown` messages and merely counts the rest: 60 faults give 50 lines, then "60
 * faults in all, of which the first 50 are shown".
 */
#include "pack/Faults.h"

#include "engine/base/Error.h"

namespace Pack {

void Faults::Add(std::string message) {
    if (++m_count <= Shown) m_shown.push_back(std::move(message));
}

void Faults::ThrowIfAny() const {
    if (m_count == 0) return;
    std::string text = fmt::format("{}", fmt::join(m_shown, "\n"));
    if (m_count > 1) text += fmt::format("\n{} faults in all", m_count);
    if (m_count > Shown) text += fmt::format(", of which the first {} are shown", Shown);
    throw Engine::Error(text);
}

} // namespace Pack
