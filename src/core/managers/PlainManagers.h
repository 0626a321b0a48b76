#pragma once

#include "core/managers/SingletonBehaviour.h"

// Managers without behaviour of their own: an object, bindings and timers for a game's scripts to build on.

class StoreManager final : public VEXA::Utility::SingletonBehaviour<StoreManager> {
public:
    static void Describe(Engine::Type<StoreManager>& type);
};

class TaskManager final : public VEXA::Utility::SingletonBehaviour<TaskManager> {
public:
    static void Describe(Engine::Type<TaskManager>& type);
};

class TutorialsManager final : public VEXA::Utility::SingletonBehaviour<TutorialsManager> {
public:
    static void Describe(Engine::Type<TutorialsManager>& type);
};

class CommandManager final : public VEXA::Utility::SingletonBehaviour<CommandManager> {
public:
    static void Describe(Engine::Type<CommandManager>& type);
};
