#pragma once

#include "engine/canvas/events/PointerEvent.h"
#include "engine/scene/Component.h"

namespace Engine {
class RectangleTransform;
class Volume;
} // namespace Engine

namespace VEXA::UI {

/// Narrows where its object can be hit to the box or sphere `Volume` beside it, as seen from the front.
class Collider2DRaycastFilter final : public Engine::Component, public Engine::RaycastFilter {
public:
    bool IsRaycastLocationValid(Engine::Vector2 screenPoint, Engine::Camera* eventCamera) const override;

    static void Describe(Engine::Type<Collider2DRaycastFilter>& type);

private:
    void OnCreate() override;

    Engine::Handle<Engine::Volume> m_collider;
    Engine::Handle<Engine::RectangleTransform> m_rectTransform;
};

} // namespace VEXA::UI
