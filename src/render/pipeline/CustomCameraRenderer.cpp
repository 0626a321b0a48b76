/*
 * Renders a single camera: cull, draw by mode, post-process, submit. Render stores the context,
 * camera, parameter and pipeline in members first, since the private steps read them from there.
 * The steps draw into targets the pipeline has already allocated, and switch between them through
 * its SetRenderPath and BindRenderTarget. Each command buffer is executed and emptied as soon as
 * it is filled, so that its commands keep their place among the context's direct draws. Camera
 * events run between the steps and may change the pipeline's event list or destroy the camera.
 */
#include "render/pipeline/CustomCameraRenderer.h"

#include "engine/base/Log.h"
#include "engine/graphics/drawing/Graphics.h"
#include "render/pipeline/CustomRenderPipeline.h"
#include "render/pipeline/Extensions.h"
#include "render/pipeline/GrabPass.h"
#include "render/pipeline/ShaderID.h"
#include "render/post/PostProcessStack.h"

namespace VEXA::Render {
namespace {

using namespace Engine;
using enum CameraEventType;

constexpr IntRange OpaqueQueues{RenderQueue::First, RenderQueue::LastOpaque};
constexpr IntRange TransparentQueues{RenderQueue::FirstTransparent, RenderQueue::Last};

struct SharedMeshes final : Service {
    Owned<Mesh> blit;
};

// Such events are dropped from the pipeline's list at the next Raise, so an event whose layer is
// gone needs no explicit removal.
bool IsDead(const std::shared_ptr<RenderCameraEvent>& event) {
    return !event || !event->layer || !event->layer->Exists();
}

} // namespace

CustomCameraRenderer::CustomCameraRenderer(bool enableDynamicBatching, bool enableGPUInstancing)
    : m_litDrawSettings{{"SRPLit"}}, m_unlitDrawSettings{{PropertyId("SRPUnlit"), PropertyId("SRPDefaultUnlit")}},
      m_lightDrawSettings{{"SRPLight"}},
      m_isMaliGPU(Graphics::Capabilities().deviceName.find("Mali") != std::string::npos) {
    for (DrawSettings* settings : {&m_litDrawSettings, &m_unlitDrawSettings, &m_lightDrawSettings}) {
        settings->dynamicBatching = enableDynamicBatching;
        settings->instancing = enableGPUInstancing;
    }
}

void CustomCameraRenderer::Render(RenderContext& context, Camera& camera, const CustomRenderParameter& parameter,
                                  CustomRenderPipeline& pipeline) {
    m_context = &context;
    m_camera = &camera;
    m_parameter = &parameter;
    m_pipeline = &pipeline;

    // Before culling, which measures the distances.
    camera.transparencySortMode = parameter.transparencySortMode;
    camera.opaqueSortMode = parameter.opaqueSortMode;
    // A failed cull leaves before anything is drawn, so this camera raises no events and submits
    // nothing.
    if (!context.Cull(camera, m_cullingResults)) return;
    context.SetCamera(camera);
    // Event callbacks receive the camera and may change its field of view. The value is saved
    // before the first of them and put back after the submit, so such a change lasts for this
    // camera's drawing only.
    const float defaultFov = camera.fieldOfView;

    if (parameter.mode == CameraMode::Normal) DrawScene();
    else if (parameter.mode == CameraMode::Canvas) DrawCanvases();
    RunPostProcess();

    context.Submit();
    camera.fieldOfView = defaultFov;
}

void CustomCameraRenderer::Blit(CommandBuffer& buffer, TargetRef source, TargetRef destination, Material* material,
                                int pass) {
    if (!material) return buffer.Copy(source, destination);
    buffer.SetTarget(destination);
    buffer.SetGlobalTexture(ShaderID::MainTex, source);
    buffer.DrawMesh(BlitMesh(), Matrix4(1), *material, 0, pass);
}

// Built on the first call and shared from then on. The long edge runs from (-1, 3) to (3, -1),
// where x + y = 2, so it just touches the corner (1, 1) and the triangle covers the whole square
// from -1 to 1 without a diagonal seam.
Mesh& CustomCameraRenderer::BlitMesh() {
    Owned<Mesh>& mesh = Services::Use<SharedMeshes>().blit;
    if (mesh) return *mesh;
    mesh = Owned(Create<Mesh>());
    mesh->SetName("Post Process");
    mesh->Set(std::array{Vertex{{-1, -1, 0}}, Vertex{{-1, 3, 0}}, Vertex{{3, -1, 0}}},
              std::array<VertexIndex, 3>{0, 1, 2});
    mesh->MakeUnreadable();
    return *mesh;
}

void CustomCameraRenderer::Clear() {
    const ClearMode mode = m_camera->clearMode;
    const bool clearsColor = mode == ClearMode::Sky || mode == ClearMode::SolidColor;
    // In the remaining modes the targets keep what the cameras before this one drew, because the
    // render paths are set with load.
    if (!clearsColor && mode != ClearMode::DepthOnly) return;

    m_renderBuffer.ClearTargets(clearsColor ? std::optional(m_camera->backgroundColor) : std::nullopt, true);
    Extensions::Execute(m_renderBuffer, *m_context);
    if (clearsColor && m_isMaliGPU) DrawMaliWorkaround();
}

void CustomCameraRenderer::DrawMaliWorkaround() {
    if (!m_fixMaliMaterial) {
        // Without the shader it is a material that draws nothing, so the shader is looked for only once.
        m_fixMaliMaterial = Owned(Create<Material>());
        m_fixMaliMaterial->SetShader(Shader::Find("Hidden/VEXA/FixMali"));
    }
    m_renderBuffer.DrawMesh(BlitMesh(), Matrix4(1), *m_fixMaliMaterial);
    Extensions::Execute(m_renderBuffer, *m_context);
}

// With lights, the lit pass writes colour and normals together. The lights then go to the colour
// target alone: the normal and depth textures are global shader inputs, and must not be bound as
// targets while a light's shader samples them. Depth is bound again afterwards, so that the unlit
// and transparent draws are still tested against the lit geometry. Without lights the first path
// stays in force throughout.
void CustomCameraRenderer::DrawScene() {
    const bool hasLights = m_pipeline->EnableDeferedLight();
    m_pipeline->SetRenderPath(hasLights, /*enableDepth=*/true, /*load=*/true);
    Clear();
    DrawOpaque(m_litDrawSettings);
    if (hasLights) {
        m_pipeline->SetRenderPath(/*enableMRT=*/false, /*enableDepth=*/false, /*load=*/true);
        DrawQueues(m_lightDrawSettings, TransparentQueues, DrawOrder::Transparent);
        m_pipeline->SetRenderPath(/*enableMRT=*/false, /*enableDepth=*/true, /*load=*/true);
    }
    DrawOpaque(m_unlitDrawSettings);
    DrawTransparent();
}

// A scene comes through here twice, for lit and for unlit passes, so its callbacks get
// BeforeOpaque and AfterOpaque twice per camera.
void CustomCameraRenderer::DrawOpaque(const DrawSettings& settings) {
    Raise(BeforeOpaque);
    DrawQueues(settings, OpaqueQueues, DrawOrder::Opaque);
    Raise(AfterOpaque);
}

void CustomCameraRenderer::DrawTransparent() {
    Raise(BeforeTransparent);
    IntRange left = TransparentQueues;
    int lastGrabQueue = GrabPass::NoQueue;
    for (const Handle<GrabPass> grab : m_pipeline->Grabs) {
        const int queue = grab ? grab->renderQueue() : GrabPass::NoQueue;
        // The queue is tested before the renderer is asked for, because a dead handle has NoQueue
        // and must not be dereferenced. The comparison with lastGrabQueue is needed because left
        // still contains the queue just grabbed; grabs of one queue share the first one's texture.
        if (!left.Contains(queue) || queue == lastGrabQueue || !Extensions::Culls(*m_camera, grab->GetRenderer()))
            continue;
        DrawQueues(m_unlitDrawSettings, {left.min, queue - 1}, DrawOrder::Transparent);
        Grab(*grab);
        left.min = lastGrabQueue = queue;
    }
    DrawQueues(m_unlitDrawSettings, left, DrawOrder::Transparent);
    m_grabBuffer.ReleaseTarget(ShaderID::GrabTexture);
    Extensions::Execute(m_grabBuffer, *m_context);
    Raise(AfterTransparent);
}

void CustomCameraRenderer::Grab(const GrabPass& grabPass) {
    const int level = grabPass.DownsampleLevel();
    // An earlier grab may have requested the same id at another size. The level halves each side
    // once per step: 1280x720 becomes 320x180 at level 2.
    m_grabBuffer.ReleaseTarget(ShaderID::GrabTexture);
    m_grabBuffer.RequestTarget(ShaderID::GrabTexture,
                               {m_pipeline->PixelWidth >> level, m_pipeline->PixelHeight >> level, m_pipeline->Format});
    m_grabBuffer.Copy(ShaderID::ColorTexture, ShaderID::GrabTexture);
    m_grabBuffer.SetGlobalTexture(ShaderID::GrabTexture, ShaderID::GrabTexture);
    Extensions::Execute(m_grabBuffer, *m_context);
    // The copy went to another target. Without this, the following draws would not return to the
    // pipeline's targets; load keeps what has been drawn so far.
    m_pipeline->BindRenderTarget(true);
}

void CustomCameraRenderer::DrawCanvases() {
    m_pipeline->SetRenderPath(/*enableMRT=*/false, /*enableDepth=*/true, /*load=*/true);
    Clear();
    Raise(BeforeTransparent);
    // If either bound is 0, all layers go in one draw, and no canvas events are raised. Bounds 2
    // and 4 give three draws, each between its own BeforeCanvas and AfterCanvas.
    if (m_parameter->sortingLayerMin == 0 || m_parameter->sortingLayerMax == 0) {
        m_context->Draw(m_cullingResults, m_unlitDrawSettings, {TransparentQueues}, DrawOrder::Transparent);
    } else {
        // Only the layers that exist, whatever range a script asks for. A callback may move the upper bound.
        for (int layer = std::max(m_parameter->sortingLayerMin, 0);
             layer <= std::min(m_parameter->sortingLayerMax, SortingLayer::HighestOrderValue()); ++layer) {
            Raise(BeforeCanvas, layer);
            m_context->Draw(m_cullingResults, m_unlitDrawSettings, {TransparentQueues, {layer, layer}},
                            DrawOrder::Transparent);
            Raise(AfterCanvas, layer);
        }
    }
    Raise(AfterTransparent);
}

void CustomCameraRenderer::DrawQueues(const DrawSettings& settings, IntRange queues, DrawOrder order) {
    DrawFilter filter{queues};
    m_parameter->ApplySortingLayerRange(filter);
    m_context->Draw(m_cullingResults, settings, filter, order);
}

void CustomCameraRenderer::RunPostProcess() {
    // A camera event may have destroyed the camera.
    const auto* stack = m_camera->IsAlive() ? m_camera->GetComponent<PostProcess::PostProcessStack>() : nullptr;
    if (!stack || !stack->IsActiveAndEnabled()) return;
    // Undoes the doubling of supersampling for the size handed to the stack: targets of 2560x1440
    // are passed on as 1280x720.
    const int shift = m_pipeline->SuperSample ? 1 : 0;
    stack->Render(m_postProcessBuffer, ShaderID::ColorTexture, ShaderID::ColorTexture, m_pipeline->PixelWidth >> shift,
                  m_pipeline->PixelHeight >> shift);
    Extensions::Execute(m_postProcessBuffer, *m_context);
}

// Raises the newest event first, working on a copy because callbacks may change the installed
// list. The copy also keeps an event alive while its own callback runs.
void CustomCameraRenderer::Raise(CameraEventType type, int sortingLayer) {
    auto& installed = m_pipeline->CameraEvents;
    std::erase_if(installed, IsDead);
    // Callbacks may add and remove events, their own above all.
    m_eventsToRaise.assign(installed.rbegin(), installed.rend());
    for (const auto& event : m_eventsToRaise) {
        // Looked up again for each event: one that an earlier callback removed is skipped, and one
        // added meanwhile waits for the next Raise.
        const bool isInstalled = std::ranges::find(installed, event) != installed.end();
        if (isInstalled && event->callback && Extensions::Culls(*m_camera, event->layer.get()))
            Contained([&] { event->callback({type, m_camera, sortingLayer}, *m_context); });
    }
    // Lets go of the shared pointers, so that a removed event is not kept alive until the next
    // Raise.
    m_eventsToRaise.clear();
}

} // namespace VEXA::Render
