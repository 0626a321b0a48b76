#pragma once

#include "engine/graphics/MeshRenderer.h"
#include "render/vfx/animation/MultiInterpolater.h"
#include "render/vfx/animation/material/IPPMaterial.h"
#include "render/vfx/animation/targets/IPPTransform.h"

namespace VEXA::VFX {

/// One after-image: a copy of a mesh, whose material and transform are animated together.
class TrailContext final : public std::enable_shared_from_this<TrailContext> {
public:
    using InterpolaterType = DualInterpolater<Engine::Material, Engine::Transform>;

    struct InterpolaterParam : DualInterpolaterParam<IPPMaterial, IPPTransform> {};

    TrailContext(Engine::MeshRenderer* copyRenderer, Engine::MeshSource* copyFilter)
        : renderer(copyRenderer), filter(copyFilter) {}

    /// Ends the play before. `callback` runs when both animations have completed, so never when one is endless.
    void Play(const InterpolaterParam& param, const Engine::Action& callback);
    void Pause(bool pause);
    void Kill();
    void SetTimeScale(float timeScale);

    /// False once its object has been destroyed, as a bound copy is with its actor.
    bool Exists() const { return renderer && filter; }

    static void Describe(Engine::Type<TrailContext>& type);

    Engine::Handle<Engine::MeshRenderer> renderer;
    Engine::Handle<Engine::MeshSource> filter;

private:
    std::shared_ptr<InterpolaterType> m_interpolater;
};

} // namespace VEXA::VFX
