#pragma once

#include "engine/graphics/drawing/CommandBuffer.h"
#include "engine/graphics/drawing/DrawList.h"

namespace Engine {

class GlFramebuffers;
class GlPainter;

/// Which passes of the shaders are drawn, and how neighbouring draws of one material may be joined.
struct DrawSettings {
    /// A material is drawn once for each of its passes that has one of these tags, in their order.
    std::vector<PropertyId> passTags;

    /// Small meshes are moved into world space and drawn as one.
    bool dynamicBatching = true;

    /// Copies of one mesh are drawn with one call.
    bool instancing = true;
};

/// What a render pipeline draws with. Everything takes effect in the order of the calls.
class RenderContext {
public:
    RenderContext();
    ~RenderContext();

    /// Leaves the buffer as it is.
    void Execute(const CommandBuffer& buffer);

    /// Gathers what the camera sees; false for a camera without a usable view.
    bool Cull(const Camera& camera, DrawList& visible);

    /// The view and projection of what is drawn from now on.
    void SetCamera(const Camera& camera);
    void Draw(DrawList& visible, const DrawSettings& settings, const DrawFilter& filter, DrawOrder order);

    /// Has the device begin on all that was asked of it so far.
    void Submit();

private:
    friend class Graphics;

    struct Temporary {
        PropertyId id;
        Handle<RenderTarget> target;
    };

    RenderTarget& ScreenTarget();
    void EndFrame();
    void CopyScreenToWindow();

    Texture* Resolve(const TargetRef& reference);
    RenderTarget* ResolveTarget(const TargetRef& reference);
    void Run(const CommandBuffer::Request& command);
    void Run(const CommandBuffer::Release& command);
    void Run(const TargetBinding& command);
    void Run(const CommandBuffer::Wipe& command);
    void Run(const CommandBuffer::Transfer& command);
    void Run(const CommandBuffer::GlobalTexture& command);
    void Run(const CommandBuffer::Draw& command);

    std::unique_ptr<GlFramebuffers> m_framebuffers;
    std::unique_ptr<GlPainter> m_painter;
    std::vector<Temporary> m_temporaries;
    std::vector<std::size_t> m_passes;

    /// Stands for the window, so that a frame has the same pixels with or without one and can be read at any time.
    Owned<RenderTarget> m_screen;
};

} // namespace Engine
