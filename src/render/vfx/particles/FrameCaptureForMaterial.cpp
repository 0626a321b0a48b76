/*
 * Takes a screenshot when the effect starts and shows it on a list of materials until the effect
 * stops. `Stop` gives the borrowed render target back, and as `Restart` and `OnDestroy` go through
 * it too, one capture at most is held at a time.
 */
#include "render/vfx/particles/FrameCaptureForMaterial.h"

#include "core/util/RuntimeUtilitly.h"
#include "engine/base/types/Type.h"
#include "engine/graphics/RenderTarget.h"
#include "render/pipeline/CustomRenderPipeline.h"
#include "render/post/PostProcessStack.h"

namespace VEXA::VFX {

using namespace Engine;
using Utility::RuntimeUtilitly;

ENGINE_REGISTER(FrameCaptureForMaterial);

void FrameCaptureForMaterial::Describe(Type<FrameCaptureForMaterial>& type) {
    type.Base<VFXEffectLite>()
        .Field("m_stack", &FrameCaptureForMaterial::m_stack)
        .Field("m_materials", &FrameCaptureForMaterial::m_materials)
        .Field("m_mainTexPropName", &FrameCaptureForMaterial::m_mainTexPropName)
        .Property("m_renderTexture", [](FrameCaptureForMaterial& self) { return self.m_renderTexture; });
}

void FrameCaptureForMaterial::Restart(IEffectContext*) {
    if (m_materials.empty() || !Render::CustomRenderPipeline::Instance()) return;
    // Has to precede the new capture, which would otherwise overwrite the handle of a target not
    // yet given back.
    Stop();
    RuntimeUtilitly::SreenShotParam param;
    param.stack = m_stack;
    m_renderTexture = RuntimeUtilitly::TakeScreenShot(param, {GetSceneObject()});
    for (const Handle<Material> material : m_materials)
        if (material && material->HasProperty(m_mainTexPropName))
            material->SetTexture(m_mainTexPropName, m_renderTexture.Get());
}

// Clears only the materials that still show this capture, so a texture set on one since then
// stays.
void FrameCaptureForMaterial::Stop() {
    // Emptying the member first makes a repeated call return early, so a target is given back
    // once.
    RenderTarget* capture = std::exchange(m_renderTexture, nullptr).Get();
    if (!capture) return;
    // The target's next borrower may well be the one that these materials are drawn into.
    for (const Handle<Material> material : m_materials)
        if (material && material->GetTexture(m_mainTexPropName) == capture)
            material->SetTexture(m_mainTexPropName, nullptr);
    capture->GiveBack();
}

void FrameCaptureForMaterial::OnDestroy() {
    VFXEffectLite::OnDestroy();
    Stop();
}

} // namespace VEXA::VFX
