#pragma once

#include "engine/scene/Component.h"

/// Has a child made from a template only while it is enabled, so that a heavy view costs nothing until it is shown.
class DynamicPrefab final : public Engine::Component {
public:
    static void Describe(Engine::Type<DynamicPrefab>& type);

    /// Stretches the child over this object.
    bool ShadowTransform = true;

    /// Otherwise the child stays, and serves again.
    bool DestroyWhenDisabled = true;

private:
    void OnEnable() override;
    void OnDisable() override;
    Engine::SceneObject* Instantiate();

    /// Counts when there is no `m_prefab`. The reference path begins at its second character: "/UI/Heavy".
    std::string m_prefabPath;
    Engine::Handle<Engine::SceneObject> m_prefab;
    Engine::Handle<Engine::SceneObject> m_instance;
};
