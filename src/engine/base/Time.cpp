/*
 * Advances the real and scaled clocks once per frame and derives the number of fixed steps from
 * the scaled one. Everything else reads the shared state this leaves behind.
 */
#include "engine/base/Time.h"

#include "engine/base/types/Type.h"

#include <algorithm>

namespace Engine {
namespace {

constexpr double LongestScaledFrame = 1.0 / 3;
constexpr float HighestTimeScale = 100;

// Sums of frame lengths land a hair short of a step's boundary.
constexpr double StepTolerance = 1e-6;

} // namespace

constinit Time::State Time::s_state;

ENGINE_REGISTER(Time);

void Time::Describe(Type<Time>& type) {
    type.StaticProperty("frameCount", &Time::FrameCount)
        .StaticProperty("realTime", &Time::RealTime)
        .StaticProperty("unscaledDeltaTime", &Time::UnscaledDeltaTime)
        .StaticProperty("scaledTime", &Time::ScaledTime)
        .StaticProperty("deltaTime", &Time::DeltaTime)
        .StaticProperty("timeScale", &Time::TimeScale, &Time::SetTimeScale);
}

void Time::SetTimeScale(float scale) {
    // Negative and not-a-number scales fail the comparison and pause the clock; 250 becomes 100.
    s_state.scale = scale > 0 ? std::min(scale, HighestTimeScale) : 0;
}

int Time::Advance(std::int64_t nanoseconds) {
    const double real = static_cast<double>(nanoseconds) * 1e-9;
    // The cap comes before the scale: a 0.5 s frame at scale 2 advances by about 0.667 s, while
    // the unscaled delta stays 0.5.
    const double scaled = std::min(real, LongestScaledFrame) * s_state.scale;
    ++s_state.frameCount;
    s_state.realNanoseconds += nanoseconds;
    s_state.scaledTime += scaled;
    s_state.unscaledDelta = static_cast<float>(real);
    s_state.delta = static_cast<float>(scaled);

    // Counts steps from the start, so no remainder is lost: 0.05 s gives 2 steps, and reaching
    // 0.07 s gives 3, so that frame returns 1.
    const auto steps = static_cast<std::int64_t>((s_state.scaledTime + StepTolerance) / FixedStep);
    return static_cast<int>(steps - std::exchange(s_state.fixedSteps, steps));
}

void Time::Reset() {
    // Also puts the time scale back to 1.
    s_state = {};
}

} // namespace Engine
