#include "engine/graphics/values/PropertyId.h"

#include <deque>

namespace Engine {
namespace {

/// Like the type registry it only grows, and outlives the engine: constants hold its numbers.
struct NameTable {
    std::deque<std::string> names{""};
    std::unordered_map<std::string_view, int> numbers{{"", 0}};
};

NameTable& TheNames() {
    static auto* table = new NameTable;
    return *table;
}

} // namespace

PropertyId::PropertyId(std::string_view name) {
    auto& [names, numbers] = TheNames();
    if (const auto known = numbers.find(name); known != numbers.end()) {
        m_number = known->second;
        return;
    }
    m_number = static_cast<int>(names.size());
    numbers.emplace(names.emplace_back(name), m_number);
}

const std::string& PropertyId::Name() const {
    return TheNames().names[static_cast<std::size_t>(m_number)];
}

} // namespace Engine
