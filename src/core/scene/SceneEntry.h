#pragma once

#include "engine/base/async/Task.h"
#include "engine/scene/Component.h"

namespace Engine {
class ObjectTemplate;
}

/// The boot scene's component: once the render pipeline exists, it brings up the root manager and hands
/// over to the first scene. When that fails, the reason is logged and the application ends with exit code 1.
class SceneEntry final : public Engine::Component {
public:
    static void Describe(Engine::Type<SceneEntry>& type);

private:
    void OnCreate() override { StartUp(); }
    Engine::Task<> StartUp();

    Engine::Handle<Engine::ObjectTemplate> m_gameGlobalTemplate;
    std::string m_nextScene;
};
