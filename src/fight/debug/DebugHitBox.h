#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Renderer;
class RichLabel;
} // namespace Engine

namespace VEXA::GamePlay {

/// Shows a hit or hurt box, or a circle, with a label. Both shapes are one unit across before they are scaled.
class DebugHitBox final : public Engine::Component {
public:
    /// Labels it with its object's name and tints it. The colour is 0xRRGGBBAA.
    void Init(std::uint32_t color32);

    /// In world units. `w` and `h` are half the size, as `r` is.
    void UpdateGeometry(float x, float y, float w, float h, float angle);
    void UpdateGeometryCircle(float x, float y, float r);

    static void Describe(Engine::Type<DebugHitBox>& type);

    /// Only carried for the scripts.
    bool fleeting = false;

private:
    void ShowAt(float x, float y, Engine::Handle<Engine::Renderer> shape, Engine::Vector2 size);

    Engine::Handle<Engine::Renderer> m_render;
    Engine::Handle<Engine::RichLabel> m_text;
    Engine::Handle<Engine::Renderer> m_circleRender;
};

} // namespace VEXA::GamePlay
