/*
 * Passes taps, the ultimate skill and scripted commands through TriggerCommand to a single
 * replaceable handler. The Handle methods merely choose the command and its direction, so the
 * conditions for delivery are in one place. The handler is let go both on UninitSingleton and on
 * destruction.
 */
#include "fight/InputCommandManager.h"

#include "engine/base/types/Type.h"
#include "proto/MessageConvert.h"
#include "proto/schemas/actor_logic_data_proto.pb.h"

using namespace Engine;
using VEXA::Proto::InputCmd;

ENGINE_REGISTER(InputCommandManager::Direction);
ENGINE_REGISTER(InputCommandManager);

void InputCommandManager::Direction::Describe(Type<Direction>& type) {
    type.Field("x", &Direction::x).Field("y", &Direction::y).Constructor("(x = 0, y = 0)", [](int x, int y) {
        return Direction{x, y};
    });
}

void InputCommandManager::Describe(Type<InputCommandManager>& type) {
    DescribeManager(type)
        .Method("SetCommandHandler(handler)", &InputCommandManager::SetCommandHandler)
        .Method("TriggerCommand(cmd, dir)", &InputCommandManager::TriggerCommand)
        .Method("HandleTapLeft()", &InputCommandManager::HandleTapLeft)
        .Method("HandleTapRight()", &InputCommandManager::HandleTapRight)
        .Method("HandleUltimateSkill()", &InputCommandManager::HandleUltimateSkill);
}

void InputCommandManager::TriggerCommand(InputCmd cmd, Direction dir) {
    // An empty handler must not be called, hence the second test; the call is made at once, within
    // the caller's own call.
    if (IsOnActiveObject() && m_onTriggerCommand) m_onTriggerCommand(cmd, dir);
}

void InputCommandManager::HandleTapLeft() {
    TriggerCommand(InputCmd::InputCmd_Move, {-1, 0});
}

void InputCommandManager::HandleTapRight() {
    TriggerCommand(InputCmd::InputCmd_Move, {1, 0});
}

void InputCommandManager::HandleUltimateSkill() {
    TriggerCommand(InputCmd::InputCmd_UltimateSkill, {});
}

Task<> InputCommandManager::UninitSingleton() {
    // Commands that arrive from here on fail the test in TriggerCommand.
    m_onTriggerCommand = nullptr;
    return {};
}

void InputCommandManager::OnDestroy() {
    SingletonBehaviour::OnDestroy();
    // Clearing again after UninitSingleton does no harm, and covers destruction without it.
    m_onTriggerCommand = nullptr;
}
