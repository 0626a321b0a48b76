#pragma once

#include "engine/animation/Curve.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Renderer.h"

namespace Engine {

class ParticleEmitter;
struct Particle;

/// Draws the particles of the `ParticleEmitter` beside it in one call, each as a square of the material's main
/// texture that lies in the world's x-y plane. One that is created without a material takes the default one.
class ParticleRenderer final : public Renderer {
public:
    Bounds WorldBounds() const override;
    void AddDraws(DrawList& list) override;
    bool DrawsNothing() const override;

    static void Describe(Type<ParticleRenderer>& type);

    // Factors by a particle's age, from 0 to 1.
    std::optional<Curve> sizeOverLife;
    std::optional<Curve> alphaOverLife;

    /// Above 0, particles point the way they fly, and are longer by what they cover in that many seconds.
    float stretch = 0;

private:
    /// A particle in the world: its centre, and the way from there to the middle of its right and its upper side.
    struct Quad {
        Vector3 center;
        Vector2 right;
        Vector2 up;
    };

    void OnCreate() override;
    void OnDestroy() override { m_mesh.Reset(); }

    /// Fills `m_quads`, one for each of the emitter's particles in their order; none without an emitter.
    void PlaceQuads() const;

    Quad QuadOf(const Particle& particle, const Matrix4& toWorld, Vector2 scale) const;

    mutable Handle<ParticleEmitter> m_emitter;

    /// A camera asks for the bounds and, if it sees them, for the draws at once, and nothing moves in between; so
    /// the quads that the bounds were made of serve the draws too.
    mutable std::vector<Quad> m_quads;
    mutable bool m_hasFreshQuads = false;

    Owned<Mesh> m_mesh;
    std::vector<Vertex> m_vertices;
    std::vector<VertexIndex> m_indices;
};

} // namespace Engine
