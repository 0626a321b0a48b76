#include "core/lua/RoutineRunner.h"

#include "engine/base/types/Type.h"
#include "engine/scene/Scene.h"

namespace VEXA::Lua {
namespace {

using namespace Engine;

/// Stands between the waiter and a routine that it starts, so that the routine's failure is not the waiter's.
FrameRoutine Follow(FrameRoutine routine) {
    co_await routine;
}

} // namespace

ENGINE_REGISTER(RoutineRunner);

void RoutineRunner::Describe(Type<RoutineRunner>& type) {
    type.Base<Component>()
        .Method("YieldAndCallback(to_yield, callback)", &RoutineRunner::YieldAndCallback)
        .Static("ShutdownAll()", &RoutineRunner::ShutdownAll);
}

void RoutineRunner::YieldAndCallback(const Value& to_yield, Action callback) {
    StartRoutine(WaitAndCall(to_yield, std::move(callback)));
}

void RoutineRunner::ShutdownAll() {
    for (RoutineRunner* runner : Scene::FindComponents<RoutineRunner>()) runner->DestroyNow();
}

FrameRoutine RoutineRunner::WaitAndCall(Value awaited, Action callback) {
    if (const auto* routine = awaited.Instance<FrameRoutine>()) co_await StartRoutine(Follow(*routine));
    else co_await awaited.Or(Wait::NextFrame());
    if (callback) callback();
}

} // namespace VEXA::Lua
