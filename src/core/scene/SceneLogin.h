#pragma once

#include "core/scene/ISceneBase.h"

/// The login scene.
class SceneLogin final : public VEXA::Scene::ISceneBase<SceneLogin> {
public:
    Engine::Task<> Enter() override;

    static void Describe(Engine::Type<SceneLogin>& type);

private:
    /// The music event to play on entry.
    std::optional<std::string> m_bgm;
};
