#pragma once

#include "render/pipeline/CustomCamera.h"
#include "render/pipeline/RenderCameraEvent.h"

namespace VEXA::Render {

class CustomRenderPipeline;
class GrabPass;

/// Draws one camera at a time into the pipeline's intermediate targets, and raises the camera events on the way.
///
/// A scene is drawn by the tags of its shaders' passes: "SRPLit" into colour and normals, "SRPLight" over that,
/// then "SRPUnlit" and "SRPDefaultUnlit", first opaque and then transparent. A canvas camera draws only the last.
/// Then comes the `PostProcessStack` beside the camera, if there is one.
class CustomCameraRenderer {
public:
    CustomCameraRenderer(bool enableDynamicBatching, bool enableGPUInstancing);

    void Render(Engine::RenderContext& context, Engine::Camera& camera, const CustomRenderParameter& parameter,
                CustomRenderPipeline& pipeline);

    /// Records one pass of `material` over the whole of `destination`, with `source` as the global "_MainTex";
    /// without a material, a plain copy. The shader must not declare a default for that property.
    static void Blit(Engine::CommandBuffer& buffer, Engine::TargetRef source, Engine::TargetRef destination,
                     Engine::Material* material = nullptr, int pass = 0);

    /// One triangle that covers the target when its positions are taken as clip space.
    static Engine::Mesh& BlitMesh();

private:
    void Clear();
    void DrawMaliWorkaround();
    void DrawScene();
    void DrawOpaque(const Engine::DrawSettings& settings);
    void DrawTransparent();
    void Grab(const GrabPass& grabPass);
    void DrawCanvases();
    void DrawQueues(const Engine::DrawSettings& settings, Engine::IntRange queues, Engine::DrawOrder order);
    void RunPostProcess();
    void Raise(CameraEventType type, int sortingLayer = 0);

    Engine::CommandBuffer m_renderBuffer{"Custom Pipeline"};
    Engine::CommandBuffer m_grabBuffer{"Grab"};
    Engine::CommandBuffer m_postProcessBuffer{"Post Process"};
    Engine::DrawList m_cullingResults;
    Engine::DrawSettings m_litDrawSettings;
    Engine::DrawSettings m_unlitDrawSettings;
    Engine::DrawSettings m_lightDrawSettings;
    bool m_isMaliGPU;
    Engine::Owned<Engine::Material> m_fixMaliMaterial;
    std::vector<std::shared_ptr<RenderCameraEvent>> m_eventsToRaise;

    // Of the camera that is being drawn.
    Engine::RenderContext* m_context = nullptr;
    Engine::Camera* m_camera = nullptr;
    const CustomRenderParameter* m_parameter = nullptr;
    CustomRenderPipeline* m_pipeline = nullptr;
};

} // namespace VEXA::Render
