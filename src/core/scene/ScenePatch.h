#pragma once

#include "core/scene/ISceneBase.h"

/// The first scene, at start-up and after every total reset. It opens the update window and, once the dynamic
/// configuration is known, starts the update check. The scripts take over from the update manager's events.
class ScenePatch final : public VEXA::Scene::ISceneBase<ScenePatch> {
public:
    Engine::Task<> Enter() override;

    static void Describe(Engine::Type<ScenePatch>& type);
};
