#include "core/scene/LevelController.h"

#include "core/time/Timer.h"
#include "engine/base/types/Type.h"

ENGINE_REGISTER(LevelController);

void LevelController::Describe(Engine::Type<LevelController>& type) {
    type.Base<Component>()
        .Field("levelUpdate", &LevelController::levelUpdate)
        .Field("delayToLateUpdate", &LevelController::delayToLateUpdate);
}

void LevelController::OnFrame() {
    if (levelUpdate) levelUpdate(VEXA::Utility::Timer::deltaMilliseconds());
}

void LevelController::OnLateFrame() {
    // Taken first, so that one which fails is not called again in every frame.
    if (const Engine::Action callback = std::exchange(delayToLateUpdate, nullptr)) callback();
    delayToLateUpdate = nullptr;
}

void LevelController::OnDestroy() {
    levelUpdate = nullptr;
    delayToLateUpdate = nullptr;
}
