/*
 * Forwards the engine's frame hook to `Timer::Tick`, so the clock advances once for each call.
 */
#include "core/time/TimerTicker.h"

#include "core/time/Timer.h"
#include "engine/base/types/Type.h"

namespace VEXA::Utility {

ENGINE_REGISTER(TimerTicker);

void TimerTicker::Describe(Engine::Type<TimerTicker>& type) {
    type.Base<Component>();
}

void TimerTicker::OnFrame() {
    Timer::Tick();
}

} // namespace VEXA::Utility
