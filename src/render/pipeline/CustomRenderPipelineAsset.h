#pragma once

#include "engine/graphics/drawing/RenderPipeline.h"

#include <vector>

namespace VEXA::Render {

class CustomRenderPipeline;

/// A cap on the size of the pipeline's targets, in pixels.
struct ResolutionSize {
    int width = 0;
    int height = 0;

    static void Describe(Engine::Type<ResolutionSize>& type);
};

/// The settings of the client's pipeline. The graphics settings select one.
class CustomRenderPipelineAsset final : public Engine::RenderPipelineAsset {
public:
    static constexpr int UsualResolutionLevel = 1;

    Engine::RenderPipeline& CreatePipeline() override;

    /// The pipeline that was made last.
    CustomRenderPipeline* GetPipeline() const;

    static void Describe(Engine::Type<CustomRenderPipelineAsset>& type);

    bool dynamicBatching = true;
    bool instancing = true;

    /// Draws at twice the width and height.
    bool superSample = false;

    /// Granted only on a device that draws into several targets at once.
    bool deferedLight = true;

    /// See `Engine::Graphics::SharesMaterialSetUp`.
    bool srpBatch = true;

    int resolutionLevel = UsualResolutionLevel;
    std::vector<ResolutionSize> resolutionSizes{{1280, 720}, {1920, 1080}};

private:
    Engine::Handle<CustomRenderPipeline> m_pipeline;
};

} // namespace VEXA::Render
