#pragma once

#include "engine/base/Math.h"

namespace Engine {

/// An upright box.
struct Bounds {
    Vector3 min{}, max{};

    Vector3 Center() const { return (min + max) * 0.5f; }
    Vector3 Size() const { return max - min; }
    void Include(Vector3 point) { *this = {glm::min(min, point), glm::max(max, point)}; }

    /// The smallest upright box around this one after `matrix`.
    Bounds Transformed(const Matrix4& matrix) const;

    static void Describe(Type<Bounds>& type);
};

} // namespace Engine
