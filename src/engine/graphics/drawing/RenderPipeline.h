#pragma once

#include "engine/assets/Asset.h"

#include <span>

namespace Engine {

class Camera;
class RenderContext;

/// How the application draws a frame. The engine draws nothing by itself.
class RenderPipeline : public Object {
public:
    using Cameras = std::span<Camera* const>;

    /// Once a frame, with the enabled cameras in their order; never where nothing is drawn.
    virtual void Render(RenderContext& context, Cameras cameras) = 0;
};

/// The settings of a pipeline, and its maker.
class RenderPipelineAsset : public Asset {
public:
    /// Called when the asset is selected. The pipeline belongs to the caller.
    virtual RenderPipeline& CreatePipeline() = 0;

    static void Describe(Type<RenderPipelineAsset>& type);
};

} // namespace Engine
