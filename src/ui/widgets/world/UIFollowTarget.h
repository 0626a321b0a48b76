#pragma once

#include "core/time/FrameOrders.h"
#include "engine/scene/Component.h"

namespace Engine {
class Camera;
}

/// On an element of a window: keeps it over a transform of the world, at whole units.
class UIFollowTarget final : public Engine::Component {
public:
    void Init(Engine::Transform* trans, Engine::Camera* game, Engine::Camera* ui, Engine::Vector3 offset = {});

    /// Moves the element over that point plus the offset, and gives its local position; zero without both cameras.
    Engine::Vector3 RefreshUIPosition(Engine::Vector3 worldPosition);

    /// Zero without a target.
    Engine::Vector3 GetTargetPosition() const;

    static void Describe(Engine::Type<UIFollowTarget>& type);

    Engine::Handle<Engine::Transform> target;

private:
    void OnLateFrame() override;
    int FrameOrder() const override { return VEXA::FrameOrders::AfterCamera; }

    Engine::Handle<Engine::Camera> gameCamera;
    Engine::Handle<Engine::Camera> uiCamera;
    Engine::Vector3 mOffset{};
};
