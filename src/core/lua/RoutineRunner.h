#pragma once

#include "engine/scene/Component.h"

namespace VEXA::Lua {

/// Waits on behalf of a script's coroutine, and calls back so that it can be resumed.
class RoutineRunner final : public Engine::Component {
public:
    /// `to_yield` is a frame routine, started here if need be, or an `Engine::Wait`. Anything else is one frame.
    void YieldAndCallback(const Engine::Value& to_yield, Engine::Action callback);

    /// Destroys the runners on active objects; their callbacks are never called.
    static void ShutdownAll();

    static void Describe(Engine::Type<RoutineRunner>& type);

private:
    Engine::FrameRoutine WaitAndCall(Engine::Value awaited, Engine::Action callback);
};

} // namespace VEXA::Lua
