/*
 * Builds, shifts, merges and damps rectangles packed into one four-component vector, and offers
 * the same helpers to scripts. The order of components matters throughout: x and y are heights, z
 * and w are horizontal positions. Nothing is stored here, so the speed that damping needs from
 * step to step is kept by the caller and handed back each time.
 */
#include "fight/camera/MathEx.h"

#include "engine/animation/SmoothDamp.h"
#include "engine/base/types/Type.h"

namespace VEXA::GamePlay {

using namespace Engine;

ENGINE_REGISTER(MathEx);

void MathEx::Describe(Type<MathEx>& type) {
    type.Static("Cerate2DBounds(top, bottom, left, right)", &MathEx::Cerate2DBounds)
        .Static("Create2DBound(pos, size)", &MathEx::Create2DBound)
        .Static("Create2DBounds(minPoint, maxPoint)", &MathEx::Create2DBounds)
        .Static("WorldTolocal(UDLR, parentPos)", &MathEx::WorldTolocal)
        .Static("GetCenter(UDLR)", &MathEx::GetCenter)
        .Static("GetSize(UDLR)", &MathEx::GetSize)
        .Static("Encapsulate(a, b)", &MathEx::Encapsulate)
        .Static("XYZMultiply(a, b)", &MathEx::XYZMultiply)
        .Static("XYZDivide(a, b)", &MathEx::XYZDivide)
        .Static("Vector4SmothDamp(from, to, speed, smoothTime, delta, newSpeed)",
                [](Vector4 from, Vector4 to, Vector4 speed, float smoothTime, float delta, Vector4& newSpeed) {
                    // The assignment copies the script's speed into the result and yields a
                    // reference to it, so the damping then updates that result in place.
                    return Vector4SmothDamp(from, to, newSpeed = speed, smoothTime, delta);
                });
}

Vector4 MathEx::Create2DBound(Vector3 pos, Vector3 size) {
    // Only x and y survive the step to corners: centre (1, 2) with size (4, 2) gives up 3, down 1,
    // left -1, right 3.
    return Create2DBounds(pos - size / 2.0f, pos + size / 2.0f);
}

Vector4 MathEx::Create2DBounds(Vector2 minPoint, Vector2 maxPoint) {
    return {maxPoint.y, minPoint.y, minPoint.x, maxPoint.x};
}

Vector4 MathEx::WorldTolocal(Vector4 udlr, Vector3 parentPos) {
    return udlr - Vector4(parentPos.y, parentPos.y, parentPos.x, parentPos.x);
}

Vector4 MathEx::Encapsulate(Vector4 a, Vector4 b) {
    return {std::max(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z), std::max(a.w, b.w)};
}

Vector4 MathEx::Vector4SmothDamp(Vector4 from, Vector4 to, Vector4& speed, float smoothTime, float delta) {
    for (int side = 0; side < Vector4::length(); ++side)
        from[side] = SmoothDamp(from[side], to[side], speed[side], smoothTime, delta);
    return from;
}

} // namespace VEXA::GamePlay
