#pragma once

#include "core/time/FrameOrders.h"
#include "engine/scene/Component.h"

namespace Engine {
class Camera;
class RectangleTransform;
} // namespace Engine

/// Borrows an overhead block for its actor, and keeps it in a window at the place where the actor is seen. The block
/// is shown and hidden with this component.
class ActorUIBridge final : public Engine::Component {
public:
    /// Does nothing while it has a block, and without the window or the pool.
    void InitInstance();
    void UnInitInstance();

    /// Places the block. That happens by itself in every frame, once the camera has moved.
    void Update();

    /// The block, or none.
    Engine::SceneObject* GetInstance() const;
    Engine::Component* GetInstanceComponent(const Engine::TypeInfo* type) const;

    static void Describe(Engine::Type<ActorUIBridge>& type);

private:
    void OnEnable() override { Show(true); }
    void OnDisable() override { Show(false); }
    void OnDestroy() override { UnInitInstance(); }
    void OnLateFrame() override { Update(); }
    int FrameOrder() const override { return VEXA::FrameOrders::AfterCamera; }

    void Show(bool shown) const;

    std::string m_targetWindowName;
    Engine::Handle<Engine::RectangleTransform> m_targetWindowTransform;
    Engine::Handle<Engine::RectangleTransform> m_instance;
    Engine::Handle<Engine::Camera> m_cam;
};
