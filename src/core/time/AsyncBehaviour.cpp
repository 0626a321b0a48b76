/*
 * Turns waits for frames, seconds or a condition into operations that a task can await. They all
 * pass through `Begin`, which starts a `Complete` routine on the shared host and returns an
 * operation with the same state, so `SetDone` in the routine reaches whoever awaits it.
 */
#include "core/time/AsyncBehaviour.h"

#include "core/util/RuntimeUtilitly.h"
#include "engine/base/types/Type.h"
#include "engine/script/LuaEnvironment.h"

namespace VEXA::Utility {
namespace {

using namespace Engine;

FrameRoutine Complete(AsyncBehaviourOperation operation, std::optional<Wait> wait,
                      AsyncBehaviour::Predicate predicate) {
    // A waiting task and its operation hold each other. However the routine ends, that has to end too.
    struct DropWaiters {
        // Runs as well when the predicate throws; waiters still listed are then dropped without
        // going on. The reference stays valid because the parameter `operation` outlives this
        // local.
        ~DropWaiters() { onComplete.Clear(); }
        Event<>& onComplete;
    } const dropWaiters{operation.OnComplete()};

    if (wait) co_await *wait;
    while (predicate && !predicate()) co_await Wait::NextFrame();
    operation.SetDone();
}

} // namespace

ENGINE_REGISTER(AsyncBehaviour);

void AsyncBehaviour::Describe(Type<AsyncBehaviour>& type) {
    type.Base<Component>()
        .Static("NextUpdate()", &AsyncBehaviour::NextUpdate)
        .Static("ForSeconds(seconds)", &AsyncBehaviour::ForSeconds)
        .Static("ForFrames(frames)", &AsyncBehaviour::ForFrames)
        .Static("Until(predicate)", &AsyncBehaviour::Until)
        .Method("WaitNextUpdate()", &AsyncBehaviour::WaitNextUpdate)
        .Method("WaitForSeconds(seconds)", &AsyncBehaviour::WaitForSeconds)
        .Method("WaitUntil(predicate)", &AsyncBehaviour::WaitUntil);
}

AsyncBehaviourOperation AsyncBehaviour::ForFrames(int frames) {
    // Counts how often it is asked, once a frame. `ForFrames(2)` sees 1, 0 and -1, so it is done
    // at the third asking, two frames after the first; 0 gives -1 at once.
    return Until([left = std::max(frames, 0)]() mutable { return --left < 0; });
}

AsyncBehaviourOperation AsyncBehaviour::WaitNextUpdate() {
    return Begin(Wait::NextFrame(), nullptr);
}

AsyncBehaviourOperation AsyncBehaviour::WaitForSeconds(float seconds) {
    return Begin(Wait::Seconds(seconds), nullptr);
}

AsyncBehaviourOperation AsyncBehaviour::WaitUntil(Predicate predicate) {
    LuaEnvironment::HoldLoosely(predicate);
    return Begin(std::nullopt, std::move(predicate));
}

AsyncBehaviour& AsyncBehaviour::Instance() {
    return RuntimeUtilitly::MakePersistentObject<AsyncBehaviour>();
}

AsyncBehaviourOperation AsyncBehaviour::Begin(std::optional<Wait> wait, Predicate predicate) {
    AsyncBehaviourOperation operation;
    StartRoutine(Complete(operation, wait, std::move(predicate)));
    return operation;
}

} // namespace VEXA::Utility
