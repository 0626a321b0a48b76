#pragma once

#include "engine/graphics/Material.h"
#include "render/vfx/components/VFXEffectBase.h"

namespace Engine {
class RenderTarget;
}

namespace VEXA::PostProcess {
class PostProcessStack;
}

namespace VEXA::VFX {

/// Gives materials a picture of the frame in which its effect starts, for them to warp or shatter. Its own object
/// is left out of that frame, and the picture lasts until the stop.
class FrameCaptureForMaterial final : public VFXEffectLite {
public:
    void Restart(IEffectContext* point) override;
    void Stop() override;

    static void Describe(Engine::Type<FrameCaptureForMaterial>& type);

    /// If there is one, the picture goes through it.
    Engine::Handle<PostProcess::PostProcessStack> m_stack;
    std::vector<Engine::Handle<Engine::Material>> m_materials;

    /// A material without this property is passed over.
    Engine::PropertyId m_mainTexPropName = Engine::Material::MainTextureId();

private:
    void OnDestroy() override;

    Engine::Handle<Engine::RenderTarget> m_renderTexture;
};

} // namespace VEXA::VFX
