#pragma once

#include "engine/base/Math.h"

#include <vector>

namespace VEXA::UI {

/// Cuts a closed outline into triangles, one ear at a time.
class Triangulator {
public:
    explicit Triangulator(std::vector<Engine::Vector2> points) : mPoints(std::move(points)) {}

    /// Triples of indices into the points, each clockwise whichever way the outline runs. For an outline that is
    /// degenerate or crosses itself, they are those found before the ears ran out.
    std::vector<int> Triangulate() const;

    /// Positive for an outline that runs anticlockwise.
    float Area() const;

    /// Whether `p` lies within the clockwise triangle, and neither on an edge nor at a corner.
    static bool InsideTriangle(Engine::Vector2 a, Engine::Vector2 b, Engine::Vector2 c, Engine::Vector2 p);

    static void Describe(Engine::Type<Triangulator>& type);

private:
    std::vector<Engine::Vector2> mPoints;
};

} // namespace VEXA::UI
