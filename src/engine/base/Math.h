#pragma once

#include <glm/common.hpp>
#include <glm/ext/quaternion_float.hpp>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <optional>
#include <string_view>

namespace Engine {

template <class T>
class Type;

// Space is left-handed: x to the right, y up, z away from the viewer. Angles are in degrees.
// Like a float, these types hold nothing until initialised: write `Vector3 offset{};`.
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

inline constexpr Quaternion NoRotation{1, 0, 0, 0};

/// Turns about z first, then about x, then about y.
Quaternion FromEuler(Vector3 degrees);

/// Each angle lies in [0, 360).
Vector3 ToEuler(Quaternion rotation);

Matrix4 Compose(Vector3 position, Quaternion rotation, Vector3 scale);

inline Vector3 ApplyToPoint(const Matrix4& matrix, Vector3 point) {
    return Vector3(matrix * Vector4(point, 1));
}

/// Equal but for rounding: closer than a millionth of the larger magnitude.
bool Approximately(float a, float b);

/// Unlike `std::clamp`, this is defined for crossed limits: the lower one is tested first.
template <class T>
constexpr T Clamp(T value, T low, T high) {
    return value < low ? low : value > high ? high : value;
}

constexpr float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

/// From `a` to `b`, with `t` held to [0, 1].
template <class T>
T Lerp(const T& a, const T& b, float t) {
    return a + (b - a) * Clamp01(t);
}

/// Cuts towards zero. A cast is undefined out of range; this saturates, and takes not-a-number as 0.
int ToInt(float value);

/// Red, green, blue and alpha, with 1 as full; light may exceed it.
struct Color {
    float r = 0, g = 0, b = 0, a = 0;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1) : r(red), g(green), b(blue), a(alpha) {}
    constexpr explicit Color(Vector4 v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    constexpr explicit operator Vector4() const { return {r, g, b, a}; }

    static constexpr Color White() { return {1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0}; }
    static constexpr Color FromRgba(std::uint32_t rgba) {
        const auto channel = [rgba](int shift) { return static_cast<float>(rgba >> shift & 0xFF) / 255; };
        return {channel(24), channel(16), channel(8), channel(0)};
    }

    /// "#" with 3, 4, 6 or 8 hexadecimal digits, or one of the basic HTML colour names.
    static std::optional<Color> Parse(std::string_view text);

    bool operator==(const Color&) const = default;
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }

    static void Describe(Type<Color>& type);
};

/// An upright rectangle, given by its lower left corner and its size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    static Rect Between(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Size() const { return {width, height}; }
    Vector2 Center() const { return {x + width / 2, y + height / 2}; }
    bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }

    bool operator==(const Rect&) const = default;

    static void Describe(Type<Rect>& type);
};

} // namespace Engine
