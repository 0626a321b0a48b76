#pragma once

#include "engine/scene/Component.h"

/// Relays the frame to the level scripts.
class LevelController final : public Engine::Component {
public:
    static void Describe(Engine::Type<LevelController>& type);

    /// In every frame, with the game clock's delta in whole milliseconds, even when that is 0.
    Engine::Callable<void(int)> levelUpdate;

    /// Called in the next late phase and then cleared, together with any that the call itself sets.
    Engine::Action delayToLateUpdate;

private:
    void OnFrame() override;
    void OnLateFrame() override;
    void OnDestroy() override;
};
