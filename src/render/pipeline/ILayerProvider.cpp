/*
 * Answers a camera's layer questions from the renderer or canvas itself at each call, so nothing
 * here goes stale.
 */
#include "render/pipeline/ILayerProvider.h"

#include "engine/canvas/Canvas.h"
#include "engine/graphics/Renderer.h"

namespace VEXA::Render {

RendererLayerProvider::RendererLayerProvider(const Engine::Renderer* drawn) : renderer(drawn) {}

int RendererLayerProvider::layer() const {
    return renderer->GetSceneObject().Layer();
}

int RendererLayerProvider::sortingLayer() const {
    return renderer->GetSortingLayer().OrderValue();
}

CanvasLayerProvider::CanvasLayerProvider(const Engine::Canvas* drawn) : canvas(drawn) {}

int CanvasLayerProvider::layer() const {
    return canvas->GetSceneObject().Layer();
}

int CanvasLayerProvider::sortingLayer() const {
    // The sorting layer comes from the canvas that decides the sorting, while layer() stays with
    // this canvas's own object.
    return canvas->SortingCanvas().GetSortingLayer().OrderValue();
}

} // namespace VEXA::Render
