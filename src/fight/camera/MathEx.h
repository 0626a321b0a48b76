#pragma once

#include "engine/graphics/values/Bounds.h"

namespace VEXA::GamePlay {

/// Sums on upright rectangles that are held in one vector as up, down, left and right: "UDLR".
class MathEx {
public:
    using Vector2 = Engine::Vector2;
    using Vector3 = Engine::Vector3;
    using Vector4 = Engine::Vector4;

    static Engine::Bounds Cerate2DBounds(float top, float bottom, float left, float right) {
        return {{left, bottom, 0}, {right, top, 0}};
    }

    /// From a centre and a size, and from two corners.
    static Vector4 Create2DBound(Vector3 pos, Vector3 size);
    static Vector4 Create2DBounds(Vector2 minPoint, Vector2 maxPoint);

    static Vector4 WorldTolocal(Vector4 udlr, Vector3 parentPos);
    static Vector2 GetCenter(Vector4 udlr) { return {(udlr.z + udlr.w) / 2, (udlr.x + udlr.y) / 2}; }
    static Vector2 GetSize(Vector4 udlr) { return {udlr.w - udlr.z, udlr.x - udlr.y}; }
    static Vector4 Encapsulate(Vector4 a, Vector4 b);

    static Vector3 XYZMultiply(Vector3 a, Vector3 b) { return a * b; }
    static Vector3 XYZDivide(Vector3 a, Vector3 b) { return a / b; }

    /// Each component on a spring of its own. Scripts get the new speed as a second result.
    static Vector4 Vector4SmothDamp(Vector4 from, Vector4 to, Vector4& speed, float smoothTime, float delta);

    static void Describe(Engine::Type<MathEx>& type);
};

} // namespace VEXA::GamePlay
