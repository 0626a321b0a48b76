#pragma once

#include "core/managers/SingletonBehaviour.h"

namespace VEXA::Proto {
enum InputCmd : int;
}

/// Hands the player's commands from buttons and scripts to the one function that the fight logic has registered. There
/// is no queue: without a handler, or while the manager's object is inactive, a command is dropped.
class InputCommandManager final : public VEXA::Utility::SingletonBehaviour<InputCommandManager> {
public:
    struct Direction {
        int x = 0;
        int y = 0;

        static void Describe(Engine::Type<Direction>& type);
    };

    using OnTriggerCommand = Engine::Callable<void(int cmd, Direction dir)>;

    void SetCommandHandler(OnTriggerCommand handler) { m_onTriggerCommand = std::move(handler); }
    void TriggerCommand(VEXA::Proto::InputCmd cmd, Direction dir);

    void HandleTapLeft();
    void HandleTapRight();
    void HandleUltimateSkill();

    static void Describe(Engine::Type<InputCommandManager>& type);

private:
    Engine::Task<> UninitSingleton() override;
    void OnDestroy() override;

    OnTriggerCommand m_onTriggerCommand;
};
