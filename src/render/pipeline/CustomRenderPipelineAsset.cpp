/*
 * Makes the render pipeline from serialized settings and remembers the latest one, which
 * CustomRenderPipeline::Instance finds through the selected asset.
 */
#include "render/pipeline/CustomRenderPipelineAsset.h"

#include "engine/base/types/Type.h"
#include "render/pipeline/CustomRenderPipeline.h"

namespace VEXA::Render {

using namespace Engine;

ENGINE_REGISTER(ResolutionSize);
ENGINE_REGISTER(CustomRenderPipelineAsset);

void ResolutionSize::Describe(Type<ResolutionSize>& type) {
    type.Field("width", &ResolutionSize::width).Field("height", &ResolutionSize::height);
}

void CustomRenderPipelineAsset::Describe(Type<CustomRenderPipelineAsset>& type) {
    using Self = CustomRenderPipelineAsset;
    type.Base<RenderPipelineAsset>()
        .Field("dynamicBatching", &Self::dynamicBatching)
        .Field("instancing", &Self::instancing)
        .Field("superSample", &Self::superSample)
        .Field("deferedLight", &Self::deferedLight)
        .Field("srpBatch", &Self::srpBatch)
        .Field("resolutionLevel", &Self::resolutionLevel)
        .Field("resolutionSizes", &Self::resolutionSizes)
        .Method("GetPipeline()", &Self::GetPipeline);
}

// The new pipeline reads the settings in its constructor and keeps its own copies, so later
// changes to the asset's fields do not reach it. They take effect with the next pipeline made.
RenderPipeline& CustomRenderPipelineAsset::CreatePipeline() {
    m_pipeline = Create<CustomRenderPipeline>(*this);
    return *m_pipeline;
}

CustomRenderPipeline* CustomRenderPipelineAsset::GetPipeline() const {
    // Empty until CreatePipeline has run, so callers must be ready for null.
    return m_pipeline.Get();
}

} // namespace VEXA::Render
