#include "core/scene/SceneLobby.h"

#include "engine/base/types/Type.h"

ENGINE_REGISTER(SceneLobby);

void SceneLobby::Describe(Engine::Type<SceneLobby>& type) {
    DescribeScene(type).Field("m_bgm", &SceneLobby::m_bgm);
}

Engine::Task<> SceneLobby::Enter() {
    co_await ISceneBase::Enter();
    PlaySceneMusic(m_bgm);
}
