/*
 * Opens the login window before it plays the music, which is skipped if the scene has died in the
 * meantime.
 */
#include "core/scene/SceneLogin.h"

#include "engine/base/types/Type.h"
#include "ui/windows/UIManager.h"

ENGINE_REGISTER(SceneLogin);

void SceneLogin::Describe(Engine::Type<SceneLogin>& type) {
    DescribeScene(type).Field("m_bgm", &SceneLogin::m_bgm);
}

Engine::Task<> SceneLogin::Enter() {
    co_await ISceneBase::Enter();
    if (const auto ui = VEXA::UI::UIManager::Instance()) co_await ui->AcquireWindowAsync("Login");
    if (IsAlive()) PlaySceneMusic(m_bgm);
}
