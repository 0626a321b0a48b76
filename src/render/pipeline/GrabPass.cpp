/*
 * Ties a grab pass to the render pipeline for as long as the component is enabled, and takes its
 * queue from the renderer on the same object.
 */
#include "render/pipeline/GrabPass.h"

#include "engine/base/types/Type.h"
#include "render/pipeline/CustomRenderPipeline.h"

namespace VEXA::Render {

using namespace Engine;

ENGINE_REGISTER(GrabPass);

void GrabPass::Describe(Type<GrabPass>& type) {
    type.Base<Component>()
        .Field("m_downsampleLevel", &GrabPass::m_downsampleLevel)
        .Property("renderQueue", &GrabPass::renderQueue);
}

int GrabPass::renderQueue() const {
    const Renderer* renderer = GetRenderer();
    // A disabled renderer counts as none, even if it has a material.
    const Material* material = renderer && renderer->IsEnabled() ? renderer->SharedMaterial() : nullptr;
    return material ? material->Queue() : NoQueue;
}

Renderer* GrabPass::GetRenderer() const {
    // The lookup is repeated while the handle is empty, so a renderer added later is still found.
    if (!m_cachedRenderer) m_cachedRenderer = GetComponent<Renderer>();
    return m_cachedRenderer.Get();
}

int GrabPass::DownsampleLevel() const {
    constexpr int highest = 16;
    // A stored level of 20 gives 16, and -3 gives 0.
    return Clamp(m_downsampleLevel, 0, highest);
}

void GrabPass::OnEnable() {
    if (auto* pipeline = CustomRenderPipeline::Instance()) pipeline->InstallGrabPass(*this);
}

void GrabPass::OnDisable() {
    if (auto* pipeline = CustomRenderPipeline::Instance()) pipeline->UninstallGrabPass(*this);
}

} // namespace VEXA::Render
