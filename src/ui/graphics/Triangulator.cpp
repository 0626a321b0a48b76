/*
 * Triangulates an outline by ear clipping. The point indices are first put in clockwise order;
 * then corners that turn right and have no other point inside their triangle are cut off until
 * fewer than three points are left. A simple outline of n points gives n - 2 triangles, so a
 * clockwise square gives (0, 1, 2) and (0, 2, 3).
 */
#include "ui/graphics/Triangulator.h"

#include "engine/base/types/Type.h"

#include <numeric>

namespace VEXA::UI {
namespace {

using namespace Engine;

/// Closer than this on both axes, a point is the corner itself.
constexpr float SamePoint = 0.01f;

float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

bool TurnsRight(Vector2 from, Vector2 via, Vector2 to) {
    return Cross(via - from, to - from) < 0;
}

} // namespace

ENGINE_REGISTER(Triangulator);

void Triangulator::Describe(Type<Triangulator>& type) {
    type.Constructor<std::vector<Vector2>>("(points)")
        .Method("Triangulate()", &Triangulator::Triangulate)
        .Method("Area()", &Triangulator::Area)
        .Method("InsideTriangle(A, B, C, P)",
                [](Triangulator&, Vector2 a, Vector2 b, Vector2 c, Vector2 p) { return InsideTriangle(a, b, c, p); });
}

std::vector<int> Triangulator::Triangulate() const {
    std::vector<int> left(mPoints.size());
    std::iota(left.begin(), left.end(), 0);
    // The right-turn tests below assume clockwise order, which a negative area shows.
    if (!(Area() < 0)) std::ranges::reverse(left);

    std::vector<int> triangles;
    // `misses` counts failures in a row; a whole round without an ear ends the loop, which could
    // otherwise run forever.
    for (std::size_t u = 0, misses = 0; left.size() >= 3 && misses < left.size();) {
        const std::size_t v = (u + 1) % left.size();
        const std::array corners{left[u], left[v], left[(u + 2) % left.size()]};
        const Vector2 a = mPoints[corners[0]], b = mPoints[corners[1]], c = mPoints[corners[2]];
        const auto isInside = [&](int point) { return InsideTriangle(a, b, c, mPoints[point]); };
        // The triangle's own corners are among `left` too, but `InsideTriangle` rejects points
        // that close to a corner.
        if (!TurnsRight(a, b, c) || std::ranges::any_of(left, isInside)) {
            ++misses;
            u = v;
            continue;
        }
        triangles.insert(triangles.end(), corners.begin(), corners.end());
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(v));
        // Steps back because the cut may have made an ear of a neighbour, and this also keeps `u`
        // within the shortened list.
        u = u > 0 ? u - 1 : 0;
        misses = 0;
    }
    return triangles;
}

float Triangulator::Area() const {
    float twice = 0;
    // The shoelace sum, in which the first point is paired with the last to close the outline.
    for (std::size_t i = 0; i < mPoints.size(); ++i)
        twice += Cross(i > 0 ? mPoints[i - 1] : mPoints.back(), mPoints[i]);
    return twice / 2;
}

bool Triangulator::InsideTriangle(Vector2 a, Vector2 b, Vector2 c, Vector2 p) {
    for (const Vector2 corner : {a, b, c})
        if (std::abs(p.x - corner.x) < SamePoint && std::abs(p.y - corner.y) < SamePoint) return false;
    return TurnsRight(a, b, p) && TurnsRight(b, c, p) && TurnsRight(c, a, p);
}

} // namespace VEXA::UI
