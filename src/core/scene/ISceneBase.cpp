#include "core/scene/ISceneBase.h"

#include "core/log/LogTool.h"
#include "core/managers/GameGlobal.h"
#include "core/time/Timer.h"
#include "core/util/Text.h"
#include "engine/base/types/Type.h"
#include "ui/windows/UIManager.h"

namespace VEXA::Scene {

using namespace Engine;
using Debug::LogTool;
using Utility::Timer;

ENGINE_REGISTER(SceneSteps);

void SceneSteps::Describe(Type<SceneSteps>& type) {
    type.Named("VEXA.Scene.ISceneBase")
        .Base<SceneBase>()
        .Method("Enter()", &SceneSteps::Enter)
        .Method("Exit()", &SceneSteps::Exit)
        .Method("Tick(delta)", &SceneSteps::Tick)
        .Method("LateTick(delta)", &SceneSteps::LateTick)
        .Method("LogicTick(delta)", &SceneSteps::LogicTick)
        .Method("OnDataLoad(stageName = '')", &SceneSteps::OnDataLoad)
        .Method("OpenContextWindow()", &SceneSteps::OpenContextWindow);
}

Task<> SceneSteps::Init() {
    LogTool::LogInfo("Scene", "Entering scene: {}", GetType().Name());
    co_await Enter();
    if (IsAlive()) OpenContextWindow();
}

Task<> SceneSteps::Uninit() {
    LogTool::LogInfo("Scene", "Exiting scene: {}", GetType().Name());
    co_await Exit();
}

FrameRoutine SceneSteps::LoadData(std::string stageName) {
    co_await StartRoutine(OnDataLoad(std::move(stageName)));
}

FrameRoutine SceneSteps::OnDataLoad(std::string) {
    co_await Wait::NextFrame();
}

void SceneSteps::OpenContextWindow() {
    const std::string key = fmt::format("SceneContext/{}", GetType().Name());
    const auto windowNames = GetDataAs<std::string>(key);
    if (windowNames.empty()) return;
    for (const std::string_view name : Utility::Text::Split(windowNames, ','))
        if (const auto ui = UI::UIManager::Instance()) ui->AcquireWindow(std::string(Utility::Text::Trim(name, " ")));
    if (IsAlive()) SetData(key, nullptr);
}

void SceneSteps::OnCreate() {
    const auto root = GameGlobal::Instance();
    if (LogTool::Assert(root && root->IsReady(), "GameGlobal is not ready, game terminates")) SceneBase::OnCreate();
}

void SceneSteps::OnFrame() {
    if (Timer::deltaTime() > 0) Tick(Timer::deltaTime());
}

void SceneSteps::OnLateFrame() {
    if (Timer::deltaTime() > 0) LateTick(Timer::deltaTime());
}

} // namespace VEXA::Scene
