#pragma once

#include "render/vfx/components/VFXEffectBase.h"

namespace Engine {
class Mesh;
class ParticleEmitter;
class Renderer;
} // namespace Engine

namespace VEXA::VFX {

/// Has particles born at the vertices of whatever mesh the effect's actor is showing.
class SyncSpriteToParticle final : public VFXEffectLite {
public:
    void Restart(IEffectContext* point) override;
    void DoUpdate(bool, float) override { Sync(); }

    /// Turns the emission shape off when there is no actor, or its mesh is of no use.
    void Sync();

    static void Describe(Engine::Type<SyncSpriteToParticle>& type);

    Engine::Handle<Engine::Renderer> m_renderer;
    Engine::Handle<Engine::ParticleEmitter> m_particleSystem;

    /// The emitter is kept at the actor's position. Every start sets it.
    bool m_followPosition = true;

private:
    void FollowRenderer();

    Engine::Handle<Engine::Mesh> m_mesh;
};

} // namespace VEXA::VFX
