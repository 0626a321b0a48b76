/*
 * Keeps the flag and the event of a wait in one shared state. An awaiter adds its suspended
 * coroutine to that event, which `SetDone` raises; if the flag is already set, it does not suspend
 * at all.
 */
#include "core/time/AsyncBehaviourOperation.h"

#include "engine/base/async/Resumer.h"
#include "engine/base/types/Type.h"
#include "engine/script/LuaEnvironment.h"

namespace VEXA::Utility {

using namespace Engine;

ENGINE_REGISTER(AsyncBehaviourOperation);

void AsyncBehaviourOperation::Describe(Type<AsyncBehaviourOperation>& type) {
    // Writing `IsDone` changes the flag alone; only `SetDone` also raises the event that waiters
    // depend on.
    type.Property("IsDone", &AsyncBehaviourOperation::IsDone,
                  [](AsyncBehaviourOperation& self, bool isDone) { self.m_state->isDone = isDone; })
        .Property("OnComplete", [](AsyncBehaviourOperation& self) { return self.OnComplete().Handlers(); })
        .Method("SetDone()", &AsyncBehaviourOperation::SetDone);
}

AsyncBehaviourOperation::AsyncBehaviourOperation() {
    // A wait may well outlast the scripts that were interested in it.
    OnComplete().Handlers()->onAdding = LuaEnvironment::HoldLoosely;
}

void AsyncBehaviourOperation::SetDone() const {
    // Set before the event, so that a waiter that awaits the same operation again passes straight
    // through.
    m_state->isDone = true;
    OnComplete().Raise();
}

AsyncBehaviourOperationAwaiter AsyncBehaviourOperation::GetAwaiter() const {
    return AsyncBehaviourOperationAwaiter(*this);
}

AsyncBehaviourOperationAwaiter AsyncBehaviourOperation::operator co_await() const {
    return GetAwaiter();
}

void AsyncBehaviourOperationAwaiter::await_suspend(std::coroutine_handle<> waiter) const {
    m_operation.OnComplete().Add(Resumer(waiter));
}

} // namespace VEXA::Utility
