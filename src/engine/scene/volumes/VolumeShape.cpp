#include "engine/scene/volumes/VolumeShape.h"

namespace Engine {
namespace {

// Below this, two edges count as parallel: their cross product is only rounding noise.
constexpr float ParallelLimit = 1e-8f;

/// The offset along the box's own axes.
Vector3 Along(const VolumeShape& box, Vector3 offset) {
    return {dot(offset, box.axes[0]), dot(offset, box.axes[1]), dot(offset, box.axes[2])};
}

bool SphereMeets(const VolumeShape& sphere, const VolumeShape& other) {
    const Vector3 outside = max(abs(Along(other, sphere.center - other.center)) - other.halfSize, 0.0f);
    return length(outside) <= sphere.radius + other.radius;
}

/// Two boxes are apart exactly when their shadows are apart on an axis of either, or across an edge of each.
bool BoxesMeet(const VolumeShape& a, const VolumeShape& b) {
    const auto meetOn = [&](Vector3 axis) {
        const float reach = dot(abs(Along(a, axis)), a.halfSize) + dot(abs(Along(b, axis)), b.halfSize);
        return dot(axis, axis) < ParallelLimit || std::abs(dot(b.center - a.center, axis)) <= reach;
    };
    if (!std::ranges::all_of(a.axes, meetOn) || !std::ranges::all_of(b.axes, meetOn)) return false;
    for (const Vector3& edgeOfA : a.axes)
        for (const Vector3& edgeOfB : b.axes)
            if (!meetOn(cross(edgeOfA, edgeOfB))) return false;
    return true;
}

} // namespace

VolumeShape VolumeShape::Box(Vector3 center, Quaternion rotation, Vector3 size) {
    VolumeShape box{.center = center, .halfSize = abs(size) / 2.0f};
    for (Vector3& axis : box.axes) axis = rotation * axis;
    return box;
}

VolumeShape VolumeShape::Sphere(Vector3 center, float radius) {
    return {.center = center, .radius = std::abs(radius)};
}

bool VolumeShape::Overlaps(const VolumeShape& other) const {
    if (radius > 0) return SphereMeets(*this, other);
    return other.radius > 0 ? SphereMeets(other, *this) : BoxesMeet(*this, other);
}

} // namespace Engine
