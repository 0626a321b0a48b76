#pragma once

#include "engine/base/types/Callable.h"
#include "engine/graphics/drawing/RenderContext.h"
#include "render/pipeline/ILayerProvider.h"

namespace VEXA::Render {

/// A scene camera raises the opaque pair twice, for what is lit and for what is not, and then the transparent pair.
/// A canvas camera raises the transparent pair, and within it the canvas pair for each layer of its range.
enum class CameraEventType {
    BeforeOpaque,
    AfterOpaque,
    BeforeTransparent,
    AfterTransparent,
    BeforeCanvas,
    AfterCanvas
};

struct CameraEventData {
    CameraEventType type;
    Engine::Camera* camera;

    /// The order value of the layer for the canvas pair, else 0.
    int sortingLayer;
};

/// It may execute commands of its own, and binds the pipeline's targets again if they changed the target.
using CameraRenderDelegate = Engine::Callable<void(const CameraEventData&, Engine::RenderContext&)>;

/// A callback for the draw stages of every camera that would draw a renderer or a canvas.
/// The pipeline drops it once that has been destroyed.
struct RenderCameraEvent {
    RenderCameraEvent(const Engine::Renderer* renderer, CameraRenderDelegate onStage)
        : layer(std::make_unique<RendererLayerProvider>(renderer)), callback(std::move(onStage)) {}
    RenderCameraEvent(const Engine::Canvas* canvas, CameraRenderDelegate onStage)
        : layer(std::make_unique<CanvasLayerProvider>(canvas)), callback(std::move(onStage)) {}

    std::unique_ptr<ILayerProvider> layer;
    CameraRenderDelegate callback;
};

} // namespace VEXA::Render
