#pragma once

#include "engine/base/Math.h"

#include <array>

namespace Engine {

/// A box or a sphere in the world.
struct VolumeShape {
    static VolumeShape Box(Vector3 center, Quaternion rotation, Vector3 size);
    static VolumeShape Sphere(Vector3 center, float radius);

    /// Touching counts.
    bool Overlaps(const VolumeShape& other) const;

    Vector3 center{};

    /// A sphere is a box of no size with a radius around it.
    std::array<Vector3, 3> axes{Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1)};
    Vector3 halfSize{};
    float radius = 0;
};

} // namespace Engine
