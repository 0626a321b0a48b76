#pragma once

#include "engine/graphics/values/PropertyId.h"

#include <algorithm>

namespace Engine {

/// The shader keywords that are switched on, in a material or for all.
struct KeywordSet {
    std::vector<PropertyId> enabled;

    bool Contains(PropertyId keyword) const { return std::ranges::find(enabled, keyword) != enabled.end(); }

    void Set(PropertyId keyword, bool on) {
        if (!on) std::erase(enabled, keyword);
        else if (!Contains(keyword)) enabled.push_back(keyword);
    }
};

} // namespace Engine
