#pragma once

#include "engine/base/Service.h"
#include "engine/graphics/drawing/RenderPipeline.h"
#include "engine/graphics/values/Bitmap.h"
#include "engine/graphics/values/KeywordSet.h"
#include "engine/graphics/values/PropertyBlock.h"

namespace Engine {

class CommandBuffer;
class Material;

struct GraphicsCapabilities {
    std::string deviceName;

    /// How many colour targets can be drawn into at once.
    int colorTargets = 4;

    /// Whether `TargetFormat::PackedFloat` can be drawn into.
    bool packedFloatTargets = true;
};

/// The resource "GraphicsSettings". Content without it has no pipeline.
class GraphicsSettings final : public Asset {
public:
    static constexpr std::string_view ResourcePath = "GraphicsSettings";

    static void Describe(Type<GraphicsSettings>& type);

    Handle<RenderPipelineAsset> pipeline;

    /// Unlit and alpha-blended: for sprites and whatever else names no material.
    Handle<Material> defaultMaterial;
};

/// Has the selected pipeline draw each frame, and shows the frame once the end-of-frame routines have run.
/// Without a window there is still a pipeline, and nothing is ever drawn.
class Graphics final : public Service {
public:
    Graphics();
    ~Graphics() override;

    /// For the application, once the window is open: reads the settings and selects their pipeline.
    static void Start();

    static bool CanDraw() { return Get().m_context != nullptr; }
    static const GraphicsCapabilities& Capabilities() { return Get().m_capabilities; }

    /// For tests of lesser devices. The pipeline is made anew.
    static void OverrideCapabilities(GraphicsCapabilities capabilities);

    /// Destroys the present pipeline, and has `asset` make the next.
    static void SelectPipeline(RenderPipelineAsset* asset);
    static RenderPipelineAsset* PipelineAsset() { return Get().m_pipelineAsset.Get(); }

    /// None for content without one.
    static Material* DefaultMaterial();

    /// For every shader, where nothing nearer gives the property or the keyword.
    static PropertyBlock& GlobalProperties() { return Get().m_globalProperties; }
    static KeywordSet& GlobalKeywords() { return Get().m_globalKeywords; }

    /// Whether neighbouring draws of one material that cannot be joined at least share its set-up.
    static bool SharesMaterialSetUp() { return Get().m_sharesMaterialSetUp; }
    static void SetSharesMaterialSetUp(bool shares) { Get().m_sharesMaterialSetUp = shares; }

    /// Runs the commands now, inside or outside the drawing of a frame.
    static void Execute(const CommandBuffer& buffer);

    /// The frame that was drawn last, opaque; black where nothing is drawn. Slow: it waits for the device.
    static Bitmap CaptureScreen();

    /// How often the device was told to draw in the last frame, copies included.
    static int DrawCallCount() { return Get().m_drawCallCount; }

    void Run(FramePhase phase) override;
    void Stop() override;

private:
    static Graphics& Get() { return Services::Use<Graphics>(); }

    void DrawFrame();
    void ShowFrame();

    GraphicsCapabilities m_capabilities;
    std::unique_ptr<RenderContext> m_context;
    Handle<GraphicsSettings> m_settings;
    Handle<RenderPipelineAsset> m_pipelineAsset;
    Owned<RenderPipeline> m_pipeline;
    PropertyBlock m_globalProperties;
    KeywordSet m_globalKeywords;
    std::vector<Camera*> m_cameras;
    bool m_sharesMaterialSetUp = true;
    int m_drawCallCount = 0;
};

} // namespace Engine
