#pragma once

#include "core/scene/ISceneBase.h"

/// The fight scene.
class SceneFight final : public VEXA::Scene::ISceneBase<SceneFight> {
public:
    static constexpr int STAGE_ID = 22;

    /// Adds the pool of the actors' overhead blocks.
    Engine::Task<> Enter() override;

    /// Tells the level scripts first.
    Engine::Task<> Uninit() override;

    /// Appends a `BattleActorTest` to a script table or to a message's list of them.
    static void AddTestActor(const Engine::Value& list, int id, int wquality);

    static void Describe(Engine::Type<SceneFight>& type);

private:
    /// The music event to play on entry.
    std::optional<std::string> m_bgm;
};
