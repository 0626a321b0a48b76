#pragma once

#include "engine/graphics/RenderTarget.h"
#include "engine/graphics/gl/GlName.h"

namespace Engine {

/// Makes render targets current. Changing a framebuffer is costly on phones, so each set of targets keeps its own.
class GlFramebuffers {
public:
    struct Targets {
        Handle<RenderTarget> color, secondColor, depth;

        bool operator==(const Targets&) const = default;
    };

    /// Without a colour target, or with targets that the device cannot draw into, there is no target afterwards.
    void Bind(const Targets& targets, bool loads, bool stores);
    void BindWindow(int width, int height);
    void Unbind();

    bool HasTarget() const { return m_size.x > 0; }
    Vector2 TargetSize() const { return m_size; }

    void Clear(std::optional<Color> color, bool depth);

    /// Forgets the sets of which a target has been destroyed.
    void DropUnusable();

private:
    struct Framebuffer {
        explicit Framebuffer(const Targets& wanted);

        Targets targets;
        GlFramebufferName name;
        bool isComplete;
    };

    void SetSize(int width, int height);

    std::vector<Framebuffer> m_framebuffers;
    Vector2 m_size{};
    bool m_discardsOnLeaving = false;
};

} // namespace Engine
