#pragma once

#include "core/time/FrameOrders.h"
#include "engine/scene/Component.h"

namespace Engine {
class Camera;
class RectangleTransform;
} // namespace Engine

namespace VEXA::UI {

/// On an object of the world: keeps an element in a window over it. The element shows while the bridge is enabled,
/// and goes with it.
class UIBridge final : public Engine::Component {
public:
    /// Makes the element, unless there is one or the window is not on stage. It goes under the window's child
    /// "UIBridges", if there is one, and there under the child named `uiPriority`.
    void InitInstance(std::string_view uiPriority = {});

    Engine::SceneObject* GetInstance() const;
    Engine::Component* GetInstanceComponent(const Engine::TypeInfo& type) const;

    /// What every frame does, once the camera has moved.
    void Update();

    static void Describe(Engine::Type<UIBridge>& type);

    std::string m_targetWindowName;
    Engine::Handle<Engine::SceneObject> m_prefab;

private:
    void OnEnable() override { Show(true); }
    void OnDisable() override { Show(false); }
    void OnLateFrame() override { Update(); }
    int FrameOrder() const override { return FrameOrders::AfterCamera; }
    void OnDestroy() override;
    void Show(bool on);

    Engine::Handle<Engine::RectangleTransform> m_targetWindowTransform;
    Engine::Handle<Engine::RectangleTransform> m_instance;
    Engine::Handle<Engine::Camera> m_cam;
};

} // namespace VEXA::UI
