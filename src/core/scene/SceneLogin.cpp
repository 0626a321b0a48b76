#include "core/scene/SceneLogin.h"

#include "engine/base/types/Type.h"

ENGINE_REGISTER(SceneLogin);

void SceneLogin::Describe(Engine::Type<SceneLogin>& type) {
    DescribeScene(type).Field("m_bgm", &SceneLogin::m_bgm);
}

Engine::Task<> SceneLogin::Enter() {
    co_await ISceneBase::Enter();
    PlaySceneMusic(m_bgm);
}
