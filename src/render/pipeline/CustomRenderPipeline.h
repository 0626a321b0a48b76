#pragma once

#include "engine/base/types/Event.h"
#include "render/pipeline/CustomCameraRenderer.h"
#include "render/pipeline/CustomRenderPipelineAsset.h"

namespace VEXA::Render {

class GrabPass;

using RenderPipelineEvent = Engine::Event<Engine::RenderContext&, Engine::RenderPipeline::Cameras>;

/// Draws every camera into one set of intermediate targets of a capped size (`ShaderID::ColorTexture`,
/// `NormalTexture` and `DepthTexture`), and then copies the colour to the screen.
class CustomRenderPipeline final : public Engine::RenderPipeline {
public:
    explicit CustomRenderPipeline(const CustomRenderPipelineAsset& asset);

    /// None unless the selected pipeline asset is a `CustomRenderPipelineAsset`.
    static CustomRenderPipeline* Instance();

    const std::string& Name() const override { return m_buffer.Name(); }
    void Render(Engine::RenderContext& context, Cameras cameras) override;

    bool EnableDeferedLight() const { return m_enableDeferedLight; }
    void SetEnableDeferedLight(bool enable);

    /// A level that the list of sizes does not have is ignored. It applies from the next frame.
    int ResolutionLevel() const { return m_resolutionLevel; }
    void SetResolutionLevel(int level);

    void InstallGrabPass(GrabPass& grabPass);
    void UninstallGrabPass(GrabPass& grabPass);

    void AddCamereEventHandler(std::shared_ptr<RenderCameraEvent> handler);
    void RemoveCamereEventHandler(const std::shared_ptr<RenderCameraEvent>& handler);

    // These four do nothing outside the drawing of a frame.

    /// Makes the intermediate targets current again, as chosen last. Without `load` what they hold may be lost.
    void BindRenderTarget(bool load);
    void SetRenderPath(bool enableMRT, bool enableDepth, bool load);
    void AllocRT();
    void ReleaseRT();

    static void Describe(Engine::Type<CustomRenderPipeline>& type);

    // Each is raised once in a frame that has a camera. A handler's failure is logged, and the frame goes on.

    /// The intermediate targets exist from this event to the next.
    RenderPipelineEvent BeforeCameraRender;
    RenderPipelineEvent AfterCameraRender;
    RenderPipelineEvent AfterSubmit;

    /// Of the intermediate targets in the latest frame; 0 before the first.
    int PixelWidth = 0;
    int PixelHeight = 0;
    Engine::TargetFormat Format;
    bool SuperSample;

    /// By render queue, as it was in the first frame after the latest install.
    std::vector<Engine::Handle<GrabPass>> Grabs;
    std::vector<std::shared_ptr<RenderCameraEvent>> CameraEvents;

private:
    void TearDown() override;
    void RenderFrame(Cameras cameras);
    void MeasureTargets(const Engine::Camera& camera);
    void SortGrabs();
    void RenderCamera(Engine::Camera& camera);
    void Raise(const RenderPipelineEvent& event, Cameras cameras);
    void ExecuteBuffer();

    bool m_grabsIsDirty = true;
    bool m_enableMRT = false;
    bool m_enableDepth = false;
    bool m_enableDeferedLight = false;
    std::vector<ResolutionSize> m_resolutionSizes;
    int m_resolutionLevel = CustomRenderPipelineAsset::UsualResolutionLevel;
    CustomCameraRenderer m_cameraRender;
    Engine::CommandBuffer m_buffer{"Custom Render Pipeline"};
    Engine::RenderContext* m_context = nullptr;
    CustomRenderParameter m_defaultParameter;
};

} // namespace VEXA::Render
