#include "render/vfx/particles/SyncSpriteToParticle.h"

#include "engine/base/types/Type.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/particles/ParticleEmitter.h"
#include "render/vfx/components/IEffectContext.h"

namespace VEXA::VFX {

using namespace Engine;

namespace {

/// A mesh of this name is a renderer's placeholder, and not the actor's outline.
constexpr std::string_view PlaceholderName = "Renderer";

} // namespace

ENGINE_REGISTER(SyncSpriteToParticle);

void SyncSpriteToParticle::Describe(Type<SyncSpriteToParticle>& type) {
    type.Base<VFXEffectLite>()
        .Field("m_renderer", &SyncSpriteToParticle::m_renderer)
        .Field("m_particleSystem", &SyncSpriteToParticle::m_particleSystem)
        .Field("m_followPosition", &SyncSpriteToParticle::m_followPosition)
        .Method("Sync()", &SyncSpriteToParticle::Sync);
}

void SyncSpriteToParticle::Restart(IEffectContext* point) {
    m_followPosition = true;
    if (!ChangePoint(point)) return;
    m_renderer = point ? point->GetRenderer() : nullptr;
    Sync();
}

void SyncSpriteToParticle::Sync() {
    if (!m_particleSystem) return;
    // Forgotten with the actor, so that the shape comes back on for the next one, also with the same mesh.
    if (m_renderer) FollowRenderer();
    else m_mesh = nullptr;

    EmissionShape& shape = m_particleSystem->shape;
    const bool isUseless = shape.mesh && (!shape.mesh->IsReadable() || shape.mesh->Name() == PlaceholderName);
    if (!m_renderer || isUseless) shape.enabled = false;
}

void SyncSpriteToParticle::FollowRenderer() {
    const auto* source = m_renderer->GetComponent<MeshSource>();
    const Handle<Mesh> mesh = source ? source->SharedMesh() : nullptr;
    if (std::exchange(m_mesh, mesh) != mesh && mesh) {
        EmissionShape& shape = m_particleSystem->shape;
        shape.enabled = true;
        shape.kind = EmissionShape::Kind::Vertices;
        shape.mesh = mesh;
    }
    if (m_followPosition) m_particleSystem->GetTransform().SetPosition(m_renderer->GetTransform().Position());
}

} // namespace VEXA::VFX
