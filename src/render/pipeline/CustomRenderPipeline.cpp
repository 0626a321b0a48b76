/*
 * Runs a frame for all cameras: sizes and allocates the shared targets, lets the camera renderer
 * draw each camera into them, copies the colour to the screen and submits. Target commands are
 * recorded in one buffer and executed at once through the current context, which is set only while
 * Render runs. The render path chosen last is remembered, so that the camera renderer can rebind
 * it after drawing elsewhere. Grab passes and camera events are registered here but consumed by
 * the camera renderer.
 */
#include "render/pipeline/CustomRenderPipeline.h"

#include "core/time/Timer.h"
#include "engine/base/Log.h"
#include "engine/base/types/Type.h"
#include "engine/graphics/drawing/Graphics.h"
#include "render/pipeline/Extensions.h"
#include "render/pipeline/GrabPass.h"
#include "render/pipeline/ShaderID.h"

namespace VEXA::Render {

using namespace Engine;

ENGINE_REGISTER(CustomRenderPipeline);

void CustomRenderPipeline::Describe(Type<CustomRenderPipeline>& type) {
    using Self = CustomRenderPipeline;
    type.Base<Object>()
        .StaticProperty("Instance", &Self::Instance)
        .Property("PixelWidth", &Self::PixelWidth)
        .Property("PixelHeight", &Self::PixelHeight)
        .Property("Format", &Self::Format)
        .Property("SuperSample", &Self::SuperSample)
        .Property("EnableDeferedLight", &Self::EnableDeferedLight, &Self::SetEnableDeferedLight)
        .Property("ResolutionLevel", &Self::ResolutionLevel, &Self::SetResolutionLevel)
        .Property("Grabs", &Self::Grabs)
        .Method("InstallGrabPass(grabPass)", &Self::InstallGrabPass)
        .Method("UninstallGrabPass(grabPass)", &Self::UninstallGrabPass)
        .Method("BindRenderTarget(load)", &Self::BindRenderTarget)
        .Method("SetRenderPath(enableMRT, enableDepth, load)", &Self::SetRenderPath)
        .Method("AllocRT()", &Self::AllocRT)
        .Method("ReleaseRT()", &Self::ReleaseRT);
}

CustomRenderPipeline::CustomRenderPipeline(const CustomRenderPipelineAsset& asset)
    : Format(Graphics::Capabilities().packedFloatTargets ? TargetFormat::PackedFloat : TargetFormat::Rgba8),
      SuperSample(asset.superSample), m_resolutionSizes(asset.resolutionSizes),
      m_cameraRender(asset.dynamicBatching, asset.instancing) {
    // Deferred light writes colour and normals in one pass, which takes at least two colour
    // targets.
    SetEnableDeferedLight(asset.deferedLight && Graphics::Capabilities().colorTargets > 1);
    // The setter checks against m_resolutionSizes, which the initializer list has already filled.
    // A level out of range leaves the usual one in place.
    SetResolutionLevel(asset.resolutionLevel);
    Graphics::SetSharesMaterialSetUp(asset.srpBatch);
}

CustomRenderPipeline* CustomRenderPipeline::Instance() {
    const auto* asset = dynamic_cast<CustomRenderPipelineAsset*>(Graphics::PipelineAsset());
    return asset ? asset->GetPipeline() : nullptr;
}

void CustomRenderPipeline::Render(RenderContext& context, Cameras cameras) {
    if (cameras.empty()) return;
    m_context = &context;
    // A failure is held inside, so the context is reset below even when the frame breaks off.
    // ExecuteBuffer depends on that to tell whether a frame is being drawn.
    Contained([&] { RenderFrame(cameras); });
    m_context = nullptr;
}

void CustomRenderPipeline::SetEnableDeferedLight(bool enable) {
    m_enableDeferedLight = enable;
    Graphics::GlobalKeywords().Set("_ENABLE_DEFFERED_LIGHT", enable);
}

void CustomRenderPipeline::SetResolutionLevel(int level) {
    if (level >= 0 && level < std::ssize(m_resolutionSizes)) m_resolutionLevel = level;
}

// Nothing here looks for duplicates: a pass installed twice is listed twice, and a single
// uninstall takes out both entries.
void CustomRenderPipeline::InstallGrabPass(GrabPass& grabPass) {
    Grabs.emplace_back(grabPass);
    m_grabsIsDirty = true;
}

void CustomRenderPipeline::UninstallGrabPass(GrabPass& grabPass) {
    // Erasing keeps the order of the rest, so no new sort is needed.
    std::erase(Grabs, Handle(grabPass));
}

void CustomRenderPipeline::AddCamereEventHandler(std::shared_ptr<RenderCameraEvent> handler) {
    CameraEvents.push_back(std::move(handler));
}

void CustomRenderPipeline::RemoveCamereEventHandler(const std::shared_ptr<RenderCameraEvent>& handler) {
    // Takes out the first match only, so a handler added twice needs two removals.
    if (const auto found = std::ranges::find(CameraEvents, handler); found != CameraEvents.end())
        CameraEvents.erase(found);
}

// A default TargetRef leaves its slot without a target. Load and store go together: without load,
// what is drawn next need not be kept either.
void CustomRenderPipeline::BindRenderTarget(bool load) {
    m_buffer.SetTargets({.color = ShaderID::ColorTexture,
                         .secondColor = m_enableMRT ? ShaderID::NormalTexture : TargetRef(),
                         .depth = m_enableDepth ? ShaderID::DepthTexture : TargetRef(),
                         .load = load ? LoadAction::Load : LoadAction::DontCare,
                         .store = load ? StoreAction::Store : StoreAction::DontCare});
    ExecuteBuffer();
}

void CustomRenderPipeline::SetRenderPath(bool enableMRT, bool enableDepth, bool load) {
    m_enableMRT = enableMRT;
    m_enableDepth = enableDepth;
    BindRenderTarget(load);
}

void CustomRenderPipeline::AllocRT() {
    // The size is 0 before the first frame, and can be 0 for a camera without any area.
    if (PixelWidth <= 0 || PixelHeight <= 0) return;
    const auto requestForShaders = [this](PropertyId id, TargetFormat format) {
        m_buffer.RequestTarget(id, {PixelWidth, PixelHeight, format, TextureFilter::Point});
        m_buffer.SetGlobalTexture(id, id);
    };
    m_buffer.RequestTarget(ShaderID::ColorTexture, {PixelWidth, PixelHeight, Format, TextureFilter::Bilinear});
    // Normals are written only by the deferred path, so without it their memory is saved.
    if (m_enableDeferedLight) requestForShaders(ShaderID::NormalTexture, TargetFormat::Rgba8);
    requestForShaders(ShaderID::DepthTexture, TargetFormat::Depth);
    ExecuteBuffer();
}

void CustomRenderPipeline::ReleaseRT() {
    for (const PropertyId id : {ShaderID::ColorTexture, ShaderID::NormalTexture, ShaderID::DepthTexture})
        m_buffer.ReleaseTarget(id);
    ExecuteBuffer();
}

void CustomRenderPipeline::TearDown() {
    for (RenderPipelineEvent* event : {&BeforeCameraRender, &AfterCameraRender, &AfterSubmit}) event->Clear();
    CameraEvents.clear();
}

// The order matters. The size must be known before the targets are requested, and the colour must
// be copied before they are released. Grabs are sorted after BeforeCameraRender, so that a pass
// installed by one of its handlers is in its place in the same frame.
void CustomRenderPipeline::RenderFrame(Cameras cameras) {
    Graphics::GlobalProperties().SetFloat(ShaderID::Tick, Utility::Timer::totalEplased());
    MeasureTargets(*cameras.front());
    AllocRT();
    Raise(BeforeCameraRender, cameras);
    SortGrabs();
    for (Camera* camera : cameras) RenderCamera(*camera);
    Raise(AfterCameraRender, cameras);

    m_buffer.Copy(ShaderID::ColorTexture, TargetRef::Screen());
    ReleaseRT();
    m_context->Submit();
    Raise(AfterSubmit, cameras);
}

// The first camera decides the size for all. With the cap 1920x1080, a 2560x1440 camera gives
// 1920x1080, and an 800x600 one stays as it is. Each side is capped by itself. Supersampling then
// shifts by one bit, so 1920x1080 becomes 3840x2160.
void CustomRenderPipeline::MeasureTargets(const Camera& camera) {
    ResolutionSize size{camera.PixelWidth(), camera.PixelHeight()};
    if (!m_resolutionSizes.empty()) {
        // The usual level can exceed a short list, since the setter ignores levels that the list
        // lacks. With one size and level 1, index 0 is used.
        const std::size_t level = std::min(static_cast<std::size_t>(m_resolutionLevel), m_resolutionSizes.size() - 1);
        size = {Clamp(m_resolutionSizes[level].width, 0, size.width),
                Clamp(m_resolutionSizes[level].height, 0, size.height)};
    }
    PixelWidth = size.width << SuperSample;
    PixelHeight = size.height << SuperSample;
}

void CustomRenderPipeline::SortGrabs() {
    // The dirty flag is cleared only when there is something to sort. DrawTransparent needs the
    // ascending order made here.
    if (Grabs.empty() || !std::exchange(m_grabsIsDirty, false)) return;
    std::ranges::sort(Grabs, {}, [](Handle<GrabPass> grab) { return grab ? grab->renderQueue() : GrabPass::NoQueue; });
}

void CustomRenderPipeline::RenderCamera(Camera& camera) {
    if (!camera.IsAlive()) return; // a handler destroyed it earlier in this frame
    const auto* custom = camera.GetComponent<CustomCamera>();
    // A copy of the shared pointer, not a reference: the camera renderer keeps a plain pointer to
    // the parameter while drawing, and a callback may replace the component's parameter or destroy
    // the camera meanwhile.
    const std::shared_ptr<CustomRenderParameter> own = custom ? custom->parameter : nullptr;
    m_cameraRender.Render(*m_context, camera, own ? *own : m_defaultParameter, *this);
}

void CustomRenderPipeline::Raise(const RenderPipelineEvent& event, Cameras cameras) {
    Contained([&] { event.Raise(*m_context, cameras); });
}

void CustomRenderPipeline::ExecuteBuffer() {
    // Outside a frame the commands are thrown away; otherwise they would pile up and run at the
    // start of the next frame.
    if (m_context) Extensions::Execute(m_buffer, *m_context);
    else m_buffer.Clear();
}

} // namespace VEXA::Render
