#pragma once

#include "engine/graphics/Renderer.h"

namespace VEXA::Render {

/// While it is enabled, what has been drawn before the render queue of the renderer beside it is copied into the
/// global texture "_GrabTexture". Grab passes of one queue share one copy.
class GrabPass final : public Engine::Component {
public:
    static constexpr int NoQueue = -1;

    /// `NoQueue` without an enabled renderer that has a material.
    int renderQueue() const;
    Engine::Renderer* GetRenderer() const;

    /// How often the copy's size is halved, from 0 to 16.
    int DownsampleLevel() const;

    static void Describe(Engine::Type<GrabPass>& type);

    int m_downsampleLevel = 0;

private:
    void OnEnable() override;
    void OnDisable() override;

    mutable Engine::Handle<Engine::Renderer> m_cachedRenderer;
};

} // namespace VEXA::Render
