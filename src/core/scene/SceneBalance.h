#pragma once

#include "core/scene/ISceneBase.h"

/// The scene that sums up a fight. All that happens in it is the scripts' doing.
class SceneBalance final : public VEXA::Scene::ISceneBase<SceneBalance> {
public:
    static void Describe(Engine::Type<SceneBalance>& type);
};
