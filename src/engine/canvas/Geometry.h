#pragma once

#include "engine/base/Math.h"

namespace Engine {

enum class Axis { Horizontal, Vertical };

inline constexpr Axis BothAxes[] = {Axis::Horizontal, Axis::Vertical};

constexpr Axis Across(Axis axis) {
    return axis == Axis::Vertical ? Axis::Horizontal : Axis::Vertical;
}

inline float& Along(Vector2& vector, Axis axis) {
    return axis == Axis::Vertical ? vector.y : vector.x;
}

inline float Along(const Vector2& vector, Axis axis) {
    return axis == Axis::Vertical ? vector.y : vector.x;
}

/// `vector` with its component on `axis` replaced.
inline Vector2 With(Vector2 vector, Axis axis, float value) {
    Along(vector, axis) = value;
    return vector;
}

/// Where something sits within a larger rectangle.
enum class Alignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// How much of the free space comes before the thing, counted from the left or from the top: 0, a half or 1.
constexpr float ShareBefore(Alignment alignment, Axis axis) {
    const int place = static_cast<int>(alignment);
    return static_cast<float>(axis == Axis::Vertical ? place / 3 : place % 3) / 2;
}

/// Room kept free inside the edges of a rectangle. Content may give one number for all four.
struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;

    /// At the left or the top.
    float Before(Axis axis) const { return axis == Axis::Vertical ? top : left; }
    float Total(Axis axis) const { return axis == Axis::Vertical ? top + bottom : left + right; }

    bool operator==(const Padding&) const = default;

    static void Describe(Type<Padding>& type);
};

inline bool IsFinite(Vector2 vector) {
    return std::isfinite(vector.x) && std::isfinite(vector.y);
}

/// Rectangles that only touch do not overlap.
inline bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

inline Rect Union(const Rect& a, const Rect& b) {
    return Rect::Between(glm::min(a.Min(), b.Min()), glm::max(a.Max(), b.Max()));
}

/// Without area when the two do not overlap.
inline Rect Intersection(const Rect& a, const Rect& b) {
    const Vector2 min = glm::max(a.Min(), b.Min());
    return Rect::Between(min, glm::max(min, glm::min(a.Max(), b.Max())));
}

} // namespace Engine
