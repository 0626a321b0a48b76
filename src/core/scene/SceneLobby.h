#pragma once

#include "core/scene/ISceneBase.h"

/// The lobby scene.
class SceneLobby final : public VEXA::Scene::ISceneBase<SceneLobby> {
public:
    Engine::Task<> Enter() override;

    static void Describe(Engine::Type<SceneLobby>& type);

private:
    /// The music event to play on entry.
    std::optional<std::string> m_bgm;
};
