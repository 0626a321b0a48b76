/*
 * Registers the box for scripts and content, and computes the upright box around a transformed
 * one.
 */
#include "engine/graphics/values/Bounds.h"

#include "engine/base/types/Type.h"

namespace Engine {

ENGINE_REGISTER(Bounds);

void Bounds::Describe(Type<Bounds>& type) {
    type.Field("min", &Bounds::min)
        .Field("max", &Bounds::max)
        .Property("center", &Bounds::Center)
        .Property("size", &Bounds::Size);
}

Bounds Bounds::Transformed(const Matrix4& matrix) const {
    const Vector3 center = ApplyToPoint(matrix, Center());
    const Vector3 half = Size() * 0.5f;
    // Absolute columns give the furthest reach on each axis without visiting eight corners: a
    // quarter turn about z makes half sizes (2, 1, 0) into (1, 2, 0).
    const Vector3 reach = glm::abs(Vector3(matrix[0])) * half.x + glm::abs(Vector3(matrix[1])) * half.y +
                          glm::abs(Vector3(matrix[2])) * half.z;
    return {center - reach, center + reach};
}

} // namespace Engine
