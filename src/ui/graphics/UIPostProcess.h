#pragma once

#include "engine/scene/Component.h"
#include "render/pipeline/RenderCameraEvent.h"

namespace Engine {
class RawImage;
}

namespace VEXA::PostProcess {
class PostProcessStack;
}

namespace VEXA::Render {
class CustomRenderPipeline;
}

namespace VEXA::UI {

/// Has the raw image beside it show a processed copy of what has been drawn so far, such as the blurred scene behind
/// a dialog. Its canvas gets a sorting layer of its own, so `BeforeCanvas` finds exactly what lies beneath that.
/// While it is disabled the image is too.
class UIPostProcess final : public Engine::Component {
public:
    /// Sizes the target for the source as it is now, and hooks the draw stage; so a script repeats a single capture.
    /// Does nothing without a canvas or a stack, or when no pixel would be left.
    void Apply();

    static void Describe(Engine::Type<UIPostProcess>& type);

    /// The image keeps the first result.
    bool m_onlyOnce = false;
    Render::CameraEventType m_hookEvent = Render::CameraEventType::BeforeTransparent;

    /// Without one the source is the screen.
    Engine::Handle<Engine::Texture> m_sourceTexture;

    /// Becomes the raw image of this object whenever the component is enabled.
    Engine::Handle<Engine::RawImage> m_dstImage;

    /// How often the source's size is halved, from 0 to 16.
    int m_downsampleLevel = 0;
    Engine::Handle<PostProcess::PostProcessStack> m_stack;

private:
    void OnEnable() override;
    void OnDisable() override { Release(); }
    void OnDestroy() override { Release(); }

    void Resize(int width, int height);
    void OnCameraEvent(const Render::CameraEventData& data, Engine::RenderContext& context);
    void Show(Engine::RenderTarget* target);
    void Unhook();
    void Release();

    Engine::Handle<Engine::RenderTarget> m_rt;
    Engine::CommandBuffer m_commandBuffer{"UIPostProcess"};
    std::shared_ptr<Render::RenderCameraEvent> m_cameraEventHandler;
    Engine::Handle<Engine::Canvas> m_canvas;

    // As of the latest `Apply`.
    Engine::Handle<Render::CustomRenderPipeline> m_pipeline;
    Engine::TargetRef m_source;
};

} // namespace VEXA::UI
