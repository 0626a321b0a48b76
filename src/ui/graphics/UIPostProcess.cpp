/*
 * Renders a post-processing stack into a borrowed target and shows that in a raw image. Enabling
 * finds the image and its canvas, and `Apply` then sizes the target and registers a camera event
 * handler. The processing itself happens later, when the pipeline calls `OnCameraEvent` at the
 * chosen stage. `Release` undoes both steps on disabling and on destruction.
 */
#include "ui/graphics/UIPostProcess.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/graphics/RawImage.h"
#include "render/pipeline/CustomRenderPipeline.h"
#include "render/pipeline/Extensions.h"
#include "render/pipeline/ShaderID.h"
#include "render/post/PostProcessStack.h"
#include "ui/windows/UICanvasLayerSplitter.h"

namespace VEXA::UI {
namespace {

using namespace Engine;
using namespace Render;

constexpr int HighestDownsampleLevel = 16;

} // namespace

ENGINE_REGISTER(UIPostProcess);

void UIPostProcess::Describe(Type<UIPostProcess>& type) {
    using Self = UIPostProcess;
    type.Base<Component>()
        .Field("m_onlyOnce", &Self::m_onlyOnce)
        .Field("m_hookEvent", &Self::m_hookEvent)
        .Field("m_sourceTexture", &Self::m_sourceTexture)
        .Field("m_dstImage", &Self::m_dstImage)
        .Field("m_downsampleLevel", &Self::m_downsampleLevel)
        .Field("m_stack", &Self::m_stack)
        .Method("Apply()", &Self::Apply);
}

void UIPostProcess::Apply() {
    CustomRenderPipeline* pipeline = CustomRenderPipeline::Instance();
    if (!m_canvas || !m_stack || !pipeline) return;

    // The clamp keeps the shifts valid. Level 2 turns 1920 into 480, while level 7 turns 100 into
    // 0, which ends the call before anything is changed.
    const int level = Clamp(m_downsampleLevel, 0, HighestDownsampleLevel);
    const int width = (m_sourceTexture ? m_sourceTexture->Width() : pipeline->PixelWidth) >> level;
    const int height = (m_sourceTexture ? m_sourceTexture->Height() : pipeline->PixelHeight) >> level;
    if (width <= 0 || height <= 0) return;
    Resize(width, height);

    // Must come before `m_pipeline` is overwritten, as the old handler has to be removed from the
    // pipeline it was added to. It also keeps repeated calls from stacking up handlers.
    Unhook();
    m_pipeline = pipeline;
    m_source = m_sourceTexture ? TargetRef(*m_sourceTexture) : ShaderID::ColorTexture;
    m_cameraEventHandler =
        std::make_shared<RenderCameraEvent>(m_canvas.Get(), CameraRenderDelegate(this, &UIPostProcess::OnCameraEvent));
    pipeline->AddCamereEventHandler(m_cameraEventHandler);
}

void UIPostProcess::OnEnable() {
    // Replaces whatever image was set before; without a raw image there is no canvas either, and
    // nothing is hooked.
    m_dstImage = GetComponent<RawImage>();
    m_canvas = m_dstImage ? m_dstImage->GetCanvas() : nullptr;
    if (!m_canvas) return;
    m_canvas->GetSceneObject().GetOrAddComponent<UICanvasLayerSplitter>();
    Apply();
}

void UIPostProcess::Resize(int width, int height) {
    // A target of the right size is kept, so repeated calls borrow a new one only when the size
    // changes.
    if (m_rt && m_rt->Width() == width && m_rt->Height() == height) return;
    if (m_rt) m_rt->GiveBack();
    m_rt = RenderTarget::Borrow({width, height, m_stack->format});
    Show(m_rt.Get());
}

void UIPostProcess::OnCameraEvent(const CameraEventData& data, RenderContext& context) {
    if (data.type != m_hookEvent || !m_stack || !m_rt) return;
    // Events of layer 0 pass for any canvas, others only if they belong to the layer of this
    // handler.
    if (data.sortingLayer != 0 && data.sortingLayer != m_cameraEventHandler->layer->sortingLayer()) return;

    m_stack->Render(m_commandBuffer, m_source, *m_rt, m_rt->Width(), m_rt->Height());
    Render::Extensions::Execute(m_commandBuffer, context);
    // The stack was given `m_rt` to draw into, so the pipeline's own target is bound again
    // afterwards.
    m_pipeline->BindRenderTarget(true);
    // Only the handler goes; `m_rt` stays borrowed and on show.
    if (m_onlyOnce) Unhook();
}

void UIPostProcess::Show(RenderTarget* target) {
    if (!m_dstImage) return;
    m_dstImage->SetTexture(target);
    m_dstImage->SetEnabled(target != nullptr);
}

void UIPostProcess::Unhook() {
    // Emptying the member first makes a second call do nothing.
    const auto handler = std::exchange(m_cameraEventHandler, nullptr);
    if (handler && m_pipeline) m_pipeline->RemoveCamereEventHandler(handler);
}

void UIPostProcess::Release() {
    Unhook();
    if (!m_rt) return;
    // The member is cleared as the target is given back, so when destruction follows disabling it
    // is not returned twice.
    std::exchange(m_rt, nullptr)->GiveBack();
    Show(nullptr);
}

} // namespace VEXA::UI
