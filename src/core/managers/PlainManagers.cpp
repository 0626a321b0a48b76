/*
 * Registers four managers whose descriptions add nothing to the shared one, so each offers the
 * common life-cycle methods and `Instance`, with set-up and tear-down left at their empty
 * defaults.
 */
#include "core/managers/PlainManagers.h"

#include "engine/base/types/Type.h"

ENGINE_REGISTER(StoreManager);
ENGINE_REGISTER(TaskManager);
ENGINE_REGISTER(TutorialsManager);
ENGINE_REGISTER(CommandManager);

void StoreManager::Describe(Engine::Type<StoreManager>& type) {
    DescribeManager(type);
}

void TaskManager::Describe(Engine::Type<TaskManager>& type) {
    DescribeManager(type);
}

void TutorialsManager::Describe(Engine::Type<TutorialsManager>& type) {
    DescribeManager(type);
}

void CommandManager::Describe(Engine::Type<CommandManager>& type) {
    DescribeManager(type);
}
