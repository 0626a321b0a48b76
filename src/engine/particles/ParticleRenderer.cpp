/*
 * Turns the live particles of an emitter into one mesh of quads in world space and adds it as a
 * single draw. `PlaceQuads` works out a centre and two half axes for each particle. `WorldBounds`
 * makes its box of them, and the next `AddDraws` uses them up; without fresh ones it places them
 * itself. `DrawsNothing` looks up the emitter on first need, so the others reach it through that
 * call.
 */
#include "engine/particles/ParticleRenderer.h"

#include "engine/base/types/Type.h"
#include "engine/graphics/drawing/DrawList.h"
#include "engine/graphics/drawing/Graphics.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/scene/Transform.h"

namespace Engine {
namespace {

/// Clockwise from the lower left, as texture coordinates.
constexpr std::array<Vector2, 4> Corners{{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};
// Indices into `Corners`: two clockwise triangles that share the diagonal from lower left to upper
// right.
constexpr std::array<VertexIndex, 6> Triangles{0, 1, 2, 2, 3, 0};

float FactorAt(const std::optional<Curve>& curve, float age) {
    return curve ? curve->Evaluate(age) : 1;
}

// A quarter turn anticlockwise: (1, 0) becomes (0, 1).
Vector2 LeftOf(Vector2 direction) {
    return {-direction.y, direction.x};
}

} // namespace

ENGINE_REGISTER(ParticleRenderer);

void ParticleRenderer::Describe(Type<ParticleRenderer>& type) {
    type.Base<Renderer>()
        .Field("sizeOverLife", &ParticleRenderer::sizeOverLife)
        .Field("alphaOverLife", &ParticleRenderer::alphaOverLife)
        .Field("stretch", &ParticleRenderer::stretch);
}

void ParticleRenderer::PlaceQuads() const {
    // Cleared before the early return, so that no quads of dead particles remain.
    m_quads.clear();
    if (DrawsNothing()) return;
    const Matrix4 toWorld = m_emitter->SimulationToWorld();
    const Vector2 scale(m_emitter->Scale());
    for (const Particle& particle : m_emitter->Particles()) m_quads.push_back(QuadOf(particle, toWorld, scale));
}

// Of a fight's emitters about half have nothing alive at a time, and their place in the world is no use then.
bool ParticleRenderer::DrawsNothing() const {
    if (!m_emitter) m_emitter = GetComponent<ParticleEmitter>();
    return !m_emitter || m_emitter->Particles().empty();
}

Bounds ParticleRenderer::WorldBounds() const {
    PlaceQuads();
    m_hasFreshQuads = true;
    std::optional<Bounds> bounds;
    for (const Quad& quad : m_quads) {
        // The half extent of the turned square: a half side of 1 at 45 degrees gives 0.71 + 0.71 =
        // 1.41 on both axes.
        const Vector3 reach(glm::abs(quad.right) + glm::abs(quad.up), 0);
        if (!bounds) bounds = {quad.center, quad.center};
        bounds->Include(quad.center - reach);
        bounds->Include(quad.center + reach);
    }
    // Without particles the box is a single point, at the object's position.
    return bounds.value_or(Bounds{GetTransform().Position(), GetTransform().Position()});
}

void ParticleRenderer::AddDraws(DrawList& list) {
    if (!std::exchange(m_hasFreshQuads, false)) PlaceQuads();
    m_vertices.clear();
    m_indices.clear();
    const std::span<const Particle> particles = m_emitter ? m_emitter->Particles() : std::span<Particle>();
    // Quads and particles match by index. The emitter's list is read anew here, so both lengths
    // limit the loop.
    for (std::size_t i = 0; i < m_quads.size() && i < particles.size(); ++i) {
        const Particle& particle = particles[i];
        const Quad& quad = m_quads[i];
        Color color = particle.color;
        color.a *= FactorAt(alphaOverLife, particle.Age());
        // Indices go in before the quad's own vertices, while the vertex count is still the number
        // of its first corner: the third quad gets 8, 9, 10, 10, 11, 8.
        for (const VertexIndex corner : Triangles)
            m_indices.push_back(static_cast<VertexIndex>(m_vertices.size()) + corner);
        for (const Vector2 uv : Corners) {
            // Maps 0 and 1 to -1 and 1: the corner (0, 1) lies at minus `right` plus `up`.
            const Vector2 offset = quad.right * (uv.x * 2 - 1) + quad.up * (uv.y * 2 - 1);
            m_vertices.push_back({quad.center + Vector3(offset, 0), color, Vector4(uv, 0, 0)});
        }
    }
    if (m_vertices.empty()) return;

    m_mesh->Set(m_vertices, m_indices);
    list.Add({.mesh = m_mesh.Get(),
              .triangles = m_mesh->AllTriangles(),
              .material = SharedMaterial(),
              .properties = PropertiesInUse(),
              .localToWorld = &DrawCall::InWorldSpace});
}

void ParticleRenderer::OnCreate() {
    Renderer::OnCreate();
    m_mesh = Owned<Mesh>(Create<Mesh>());
    if (SharedMaterials().empty()) SetSharedMaterial(Graphics::DefaultMaterial());
}

// Under a mirroring scale a quad shows its back, as any mesh would.
ParticleRenderer::Quad ParticleRenderer::QuadOf(const Particle& particle, const Matrix4& toWorld, Vector2 scale) const {
    const Vector3 center = ApplyToPoint(toWorld, particle.position);
    const Vector2 half = scale * (particle.size * FactorAt(sizeOverLife, particle.Age()) / 2);
    const Vector2 path = Vector2(toWorld * Vector4(particle.velocity, 0)) * stretch;
    // A particle that stands still has no direction to point in and falls back to its rotation.
    if (const float length = glm::length(path); stretch > 0 && length > 0) {
        const Vector2 ahead = path / length;
        // The length grows by the whole path: size 2 at speed 10 with a stretch of 0.1 covers 1,
        // so the half length is 1 + 0.5. `abs` keeps the front ahead under a mirrored x scale; the
        // sign moves that mirroring to the other axis.
        return {center, ahead * (std::abs(half.x) + length / 2), LeftOf(ahead) * (half.y * glm::sign(half.x))};
    }
    const float angle = glm::radians(particle.rotation);
    const Vector2 right(std::cos(angle), std::sin(angle));
    // The product is by component, so the scale acts along the world's axes after the turn.
    return {center, right * half, LeftOf(right) * half};
}

} // namespace Engine
