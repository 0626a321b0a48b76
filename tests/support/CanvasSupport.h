#pragma once

#include "engine/canvas/RectangleTransform.h"

#include <ostream>

namespace Engine {

inline void PrintTo(const Rect& rect, std::ostream* out) {
    *out << "(" << rect.x << ", " << rect.y << ", " << rect.width << " x " << rect.height << ")";
}

} // namespace Engine

namespace Test {

/// A new object whose centre is `position` away from that of its parent.
inline Engine::RectangleTransform& NewRectangle(std::string name, Engine::Transform* parent = nullptr,
                                                Engine::Vector2 size = {}, Engine::Vector2 position = {}) {
    auto& rectangle = Engine::RectangleTransform::Of(Engine::SceneObject::Create(std::move(name), parent));
    rectangle.SetSizeDelta(size);
    rectangle.SetAnchoredPosition(position);
    return rectangle;
}

} // namespace Test
