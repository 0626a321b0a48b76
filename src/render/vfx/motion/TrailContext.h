#pragma once

#include "engine/graphics/MeshRenderer.h"
#include "render/vfx/animation/MultiInterpolater.h"
#include "render/vfx/animation/material/IPPMaterial.h"
#include "render/vfx/animation/targets/IPPTransform.h"

namespace VEXA::VFX {

class ActorTrail;

/// One after-image: a copy of a mesh, whose material and transform are animated together.
class TrailContext final : public std::enable_shared_from_this<TrailContext> {
public:
    using InterpolaterType = DualInterpolater<Engine::Material, Engine::Transform>;

    struct InterpolaterParam : DualInterpolaterParam<IPPMaterial, IPPTransform> {};

    TrailContext(Engine::MeshRenderer* copyRenderer, Engine::MeshSource* copyFilter)
        : renderer(copyRenderer), filter(copyFilter) {}

    /// Ends the play before. `callback` runs when both animations have completed, so never when one is endless.
    void Play(const InterpolaterParam& param, const Engine::Action& callback,
              InterpolaterType::Stocks* stocks = nullptr);
    void Pause(bool pause) { m_interpolater.Pause(pause); }
    void Kill() { m_interpolater.Kill(); }
    void SetTimeScale(float timeScale) { m_interpolater.SetTimeScale(timeScale); }

    /// False once its object has been destroyed, as a bound copy is with its actor.
    bool Exists() const { return renderer && filter; }

    static void Describe(Engine::Type<TrailContext>& type);

    Engine::Handle<Engine::MeshRenderer> renderer;
    Engine::Handle<Engine::MeshSource> filter;

private:
    friend class ActorTrail;

    InterpolaterType m_interpolater;

    /// The trail that emitted it last, and the callback of every such play.
    Engine::Handle<ActorTrail> m_trail;
    Engine::Action m_onTrailStop;
};

} // namespace VEXA::VFX
