#pragma once

#include "support/common/Canvases.h"
#include "support/common/Gestures.h"

#include <ostream>

namespace Engine {

inline void PrintTo(const Rect& rect, std::ostream* out) {
    *out << "(" << rect.x << ", " << rect.y << ", " << rect.width << " x " << rect.height << ")";
}

} // namespace Engine
