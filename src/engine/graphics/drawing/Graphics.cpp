/*
 * Sets up drawing for the process and runs it frame by frame. Start creates the render context
 * only when there is a window, but loads the settings and selects a pipeline either way. Run then
 * lets the pipeline render all cameras in the draw phase and shows the result at the end of the
 * frame; without a context it does nothing. Stop drops the context, after which Run is idle again.
 */
#include "engine/graphics/drawing/Graphics.h"

#include "engine/assets/Resources.h"
#include "engine/base/Log.h"
#include "engine/base/types/Type.h"
#include "engine/device/Screen.h"
#include "engine/device/Window.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/drawing/RenderContext.h"
#include "engine/graphics/gl/GlPainter.h"

#include <malloc.h>

namespace Engine {
namespace {

/// Free memory that may stay at the top of the heap.
constexpr int KeptFreeHeapBytes = 64 << 20;

GraphicsCapabilities AskDevice() {
    GraphicsCapabilities capabilities{.deviceName = reinterpret_cast<const char*>(glGetString(GL_RENDERER))};
    glGetIntegerv(GL_MAX_DRAW_BUFFERS, &capabilities.colorTargets);
    // The added space lets the last name match too, while the space in the search keeps out longer
    // names that begin the same way.
    const std::string extensions = fmt::format("{} ", reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)));
    capabilities.packedFloatTargets = extensions.find("GL_EXT_color_buffer_float ") != std::string::npos;
    return capabilities;
}

} // namespace

ENGINE_REGISTER(RenderPipelineAsset);
ENGINE_REGISTER(GraphicsSettings);

void RenderPipelineAsset::Describe(Type<RenderPipelineAsset>& type) {
    type.Base<Asset>();
}

void GraphicsSettings::Describe(Type<GraphicsSettings>& type) {
    type.Base<Asset>()
        .PrivateField("pipeline", &GraphicsSettings::pipeline)
        .PrivateField("defaultMaterial", &GraphicsSettings::defaultMaterial);
}

Graphics::Graphics() = default;
Graphics::~Graphics() = default;

void Graphics::Start() {
    Graphics& self = Get();
    if (Services::Find<Window>()) {
        // The software driver frees and takes back megabytes at the top of the heap in every frame; were they given
        // back to the system each time, every page of them would be faulted in again in the next frame.
        mallopt(M_TRIM_THRESHOLD, KeptFreeHeapBytes);
        // Asked before the pipeline is selected below, so that its creation can already go by the
        // capabilities.
        self.m_capabilities = AskDevice();
        self.m_context = std::make_unique<RenderContext>();
    }
    self.m_settings = Resources::Load<GraphicsSettings>(GraphicsSettings::ResourcePath);
    if (self.m_settings) SelectPipeline(self.m_settings->pipeline.Get());
}

void Graphics::OverrideCapabilities(GraphicsCapabilities capabilities) {
    Get().m_capabilities = std::move(capabilities);
    // Creates the pipeline anew from the same asset, as the present one was made under the old
    // capabilities.
    SelectPipeline(PipelineAsset());
}

void Graphics::SelectPipeline(RenderPipelineAsset* asset) {
    Graphics& self = Get();
    // The old pipeline is let go before the new one is made. If CreatePipeline throws, none is
    // left and DrawFrame skips rendering.
    self.m_pipeline.Reset();
    self.m_pipelineAsset = asset;
    if (asset) self.m_pipeline = Owned(asset->CreatePipeline());
}

Material* Graphics::DefaultMaterial() {
    return Get().m_settings ? Get().m_settings->defaultMaterial.Get() : nullptr;
}

void Graphics::Execute(const CommandBuffer& buffer) {
    if (CanDraw()) Get().m_context->Execute(buffer);
}

Bitmap Graphics::CaptureScreen() {
    Bitmap picture = CanDraw() ? Get().m_context->ScreenTarget().Read() : Bitmap(Screen::Width(), Screen::Height());
    // Drawing may leave any alpha behind, so the picture is made opaque.
    for (Pixel& pixel : picture.Pixels()) pixel.a = 255;
    return picture;
}

void Graphics::Run(FramePhase phase) {
    if (!m_context) return;
    if (phase == FramePhase::Draw) DrawFrame();
    else if (phase == FramePhase::EndOfFrame) ShowFrame();
}

void Graphics::Stop() {
    m_context = nullptr;
}

void Graphics::DrawFrame() {
    const auto cameras = Camera::All();
    // The pipeline gets this copy, so a camera added or removed during rendering does not alter
    // the list it walks.
    m_cameras.assign(cameras.begin(), cameras.end());
    // The result is dropped on purpose: draw calls made before this frame stay out of the count
    // taken below.
    m_context->m_painter->TakeDrawCallCount();
    if (m_pipeline) Contained([this] { m_pipeline->Render(*m_context, m_cameras); });
    // Needed without a pipeline too, as buffers run through Execute also use this context.
    m_context->EndFrame();
    m_drawCallCount = m_context->m_painter->TakeDrawCallCount();
}

void Graphics::ShowFrame() {
    // Needs no check for null, as Run only gets here with a context, and Start makes one only if
    // it finds a window.
    Window& window = *Services::Find<Window>();
    if (!window.IsShowing()) return;
    m_context->CopyScreenToWindow();
    window.SwapBuffers();
}

} // namespace Engine
