#include "engine/canvas/Geometry.h"

#include "engine/base/types/Type.h"

namespace Engine {

ENGINE_REGISTER_ENUM(Axis, Horizontal, Vertical);
ENGINE_REGISTER_ENUM(Alignment, TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight);
ENGINE_REGISTER(Padding);

void Padding::Describe(Type<Padding>& type) {
    type.Field("left", &Padding::left)
        .Field("right", &Padding::right)
        .Field("top", &Padding::top)
        .Field("bottom", &Padding::bottom)
        .ReadAlso([](const Value& value, Padding& out) {
            float all = 0;
            if (!value.Read(all)) return false;
            out = {all, all, all, all};
            return true;
        });
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float seconds) {
    constexpr float ShortestTime = 1e-4f;
    const float stiffness = 2 / std::max(ShortestTime, smoothTime);
    const float decay = std::exp(-stiffness * seconds);
    const float gap = current - target;
    const float drift = (velocity + stiffness * gap) * seconds;
    const float nextGap = (gap + drift) * decay;
    const bool wouldPass = gap * nextGap < 0;
    velocity = wouldPass ? 0 : (velocity - stiffness * drift) * decay;
    return wouldPass ? target : target + nextGap;
}

} // namespace Engine
