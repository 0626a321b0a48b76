#pragma once

#include "engine/base/Handle.h"
#include "engine/base/Math.h"

#include <random>

namespace Engine {

class Mesh;

/// Particles have a generator of their own, so that they never disturb a sequence that the game has seeded.
class ParticleDice {
public:
    explicit ParticleDice(std::uint32_t seed) : m_generator(seed) {}

    /// Uniform between the two bounds, in either order.
    float Between(float a, float b) { return a + (b - a) * std::generate_canonical<float, 24>(m_generator); }
    std::size_t Below(std::size_t count) { return m_generator() % count; }

private:
    std::minstd_rand m_generator;
};

/// Where around an emitter its particles are born, and which way they leave. Both are in the emitter's x-y plane.
struct EmissionShape {
    enum class Kind {
        Circle,   ///< at `radius` from the centre, on the side to which the particle flies
        Box,      ///< anywhere in a box of `size`
        Vertices, ///< at a vertex of `mesh`; at the centre while it has none that can be read
    };

    struct Birth {
        Vector3 position;
        Vector3 direction;
    };

    Birth Choose(ParticleDice& dice) const;

    static void Describe(Type<EmissionShape>& type);

    /// Without a shape, particles are born at the centre.
    bool enabled = true;
    Kind kind = Kind::Circle;
    float radius = 0;
    Vector2 size{};
    Handle<Mesh> mesh;

    /// The middle of the fan in which particles leave, anticlockwise from the x axis, and its whole width.
    float direction = 90;
    float spread = 360;
};

} // namespace Engine
