#pragma once

#include "engine/base/Math.h"

#include <algorithm>
#include <limits>

namespace Engine {

/// One step of a critically damped spring that takes about `smoothTime` to bring a number or a vector to `target`,
/// and never passes it. `velocity` is carried from step to step.
template <class T>
T SmoothDamp(T current, T target, T& velocity, float smoothTime, float seconds,
             float maxSpeed = std::numeric_limits<float>::infinity()) {
    constexpr float ShortestTime = 1e-4f;
    smoothTime = std::max(ShortestTime, smoothTime);
    const float stiffness = 2 / smoothTime;
    const float x = stiffness * seconds;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x); // close to exp(-x)

    T gap = current - target;
    const float widestGap = std::max(maxSpeed, 0.0f) * smoothTime;
    if (const float width = glm::length(gap); width > widestGap) gap *= widestGap / width;

    const T drift = (velocity + stiffness * gap) * seconds;
    const T next = (current - gap) + (gap + drift) * decay;
    const bool wouldPass = glm::dot(target - current, next - target) > 0;
    velocity = wouldPass ? T(0) : (velocity - stiffness * drift) * decay;
    return wouldPass ? target : next;
}

} // namespace Engine
