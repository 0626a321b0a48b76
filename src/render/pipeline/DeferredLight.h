#pragma once

#include "engine/graphics/Renderer.h"

namespace VEXA::Render {

/// A 2D light at its object's position. It keeps the material of a renderer up to date, whose shader has a pass
/// tagged "SRPLight" and whose shape covers the light's range.
class DeferredLight final : public Engine::Component {
public:
    static void Describe(Engine::Type<DeferredLight>& type);

    /// Left unset, it is the renderer on the light's own object.
    Engine::Handle<Engine::Renderer> targetRenderer;
    Engine::Color lightColor = Engine::Color::White();
    float lightRange = 1;
    Engine::Vector3 lightOffset{};

private:
    void OnCreate() override;
    void OnLateFrame() override;
};

} // namespace VEXA::Render
