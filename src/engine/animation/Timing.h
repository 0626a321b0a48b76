#pragma once

namespace Engine {

/// Frame lengths do not add up exactly in single precision. What is this close to its end has reached it, so that
/// a second's animation takes fifty frames of 20 ms and not fifty-one.
inline constexpr float EndTolerance = 1e-4f;

/// A length of time or a speed as animations can work with it: a finite number that is not negative.
constexpr float SaneTime(float value) {
    constexpr float longest = 1e9f;
    return value > longest ? longest : value > 0 ? value : 0;
}

} // namespace Engine
