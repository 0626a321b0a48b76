/*
 * Helpers that run a command buffer and empty it, and that decide whether a camera draws a given
 * layer provider. Renderers and canvases are wrapped in a provider, so one rule serves both.
 */
#include "render/pipeline/Extensions.h"

#include "engine/graphics/drawing/Graphics.h"
#include "engine/graphics/drawing/RenderContext.h"
#include "render/pipeline/CustomCamera.h"
#include "render/pipeline/ILayerProvider.h"

namespace VEXA::Render {

using namespace Engine;

void Extensions::Execute(CommandBuffer& buffer, RenderContext& context) {
    context.Execute(buffer);
    // The callers reuse their buffers; without this the old commands would run again next time.
    buffer.Clear();
}

void Extensions::ExecuteImmediate(CommandBuffer& buffer) {
    Graphics::Execute(buffer);
    buffer.Clear();
}

// True means that the camera does draw the provider. Its layer must be visible to the camera, and
// a CustomCamera, if present, must accept its sorting layer.
bool Extensions::Culls(const Camera& camera, const ILayerProvider* provider) {
    if (!provider || !provider->Exists() || !camera.IsAlive() || !camera.SeesLayer(provider->layer())) return false;
    const auto* custom = camera.GetComponent<CustomCamera>();
    return !custom || custom->Involves(*provider);
}

bool Extensions::Culls(const Camera& camera, const Renderer* renderer) {
    const RendererLayerProvider provider(renderer);
    return Culls(camera, &provider);
}

bool Extensions::Culls(const Camera& camera, const Canvas* canvas) {
    const CanvasLayerProvider provider(canvas);
    return Culls(camera, &provider);
}

} // namespace VEXA::Render
