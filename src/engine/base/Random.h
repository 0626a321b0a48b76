#pragma once

#include <cstdint>

namespace Engine {

template <class T>
class Type;

/// The engine's random generator. Main thread only.
class Random {
public:
    static void Seed(std::int32_t seed);

    /// Uniform in [0, 1].
    static float Next();

    /// Uniform between the two bounds, in either order.
    static float Between(float a, float b) { return a + (b - a) * Next(); }

    static void Describe(Type<Random>& type);
};

} // namespace Engine
