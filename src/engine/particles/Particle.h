#pragma once

#include "engine/base/Math.h"

namespace Engine {

/// A live particle. Its position and velocity are in its emitter's simulation space.
struct Particle {
    /// From 0 at its birth to 1 at its end.
    float Age() const { return 1 - remainingLifetime / lifetime; }

    Vector3 position{};
    Vector3 velocity{};
    Color color;
    float size = 0;
    float rotation = 0;
    float spin = 0;
    float lifetime = 0;
    float remainingLifetime = 0;
};

} // namespace Engine
