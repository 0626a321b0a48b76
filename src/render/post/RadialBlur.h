#pragma once

#include "render/post/StreakBlur.h"

namespace VEXA::PostProcess {

/// Streaks that run away from `center`, and reach `distance` half a picture from there. Within `threshold` of the
/// centre, in heights of the picture, it stays sharp.
class RadialBlur final : public StreakBlur {
public:
    RadialBlur() : StreakBlur({"_RadialBlurIter_0", "_RadialBlurIter_1"}) {}

    static void Describe(Engine::Type<RadialBlur>& type);

private:
    void Aim() override;
};

} // namespace VEXA::PostProcess
