#pragma once

#include "core/time/AsyncBehaviourOperation.h"
#include "engine/scene/Component.h"

namespace VEXA::Utility {

/// Lets a task wait for the game: `co_await AsyncBehaviour::ForSeconds(1)`. The waits are frame routines on the
/// persistent host, so they outlast scene changes and end between the per-frame hooks and the late ones.
class AsyncBehaviour final : public Engine::Component {
public:
    using Predicate = Engine::Callable<bool()>;

    static AsyncBehaviourOperation NextUpdate() { return Instance().WaitNextUpdate(); }

    /// In the engine's scaled time, which stands still at a time scale of 0.
    static AsyncBehaviourOperation ForSeconds(float seconds) { return Instance().WaitForSeconds(seconds); }

    /// Done at once for 0 or less.
    static AsyncBehaviourOperation ForFrames(int frames);

    /// Asks at once and then once a frame; an absent predicate counts as true.
    static AsyncBehaviourOperation Until(Predicate predicate) { return Instance().WaitUntil(std::move(predicate)); }

    AsyncBehaviourOperation WaitNextUpdate();
    AsyncBehaviourOperation WaitForSeconds(float seconds);
    AsyncBehaviourOperation WaitUntil(Predicate predicate);

    static void Describe(Engine::Type<AsyncBehaviour>& type);

private:
    static AsyncBehaviour& Instance();

    AsyncBehaviourOperation Begin(std::optional<Engine::Wait> wait, Predicate predicate);
};

} // namespace VEXA::Utility
