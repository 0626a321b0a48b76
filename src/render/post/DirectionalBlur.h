#pragma once

#include "render/post/StreakBlur.h"

namespace VEXA::PostProcess {

/// Streaks that all run one way. `threshold` is the share of the sharp picture that shows through them.
class DirectionalBlur final : public StreakBlur {
public:
    DirectionalBlur() : StreakBlur({"_DirectionalBlurIter_0", "_DirectionalBlurIter_1"}) {}

    static void Describe(Engine::Type<DirectionalBlur>& type);

    /// In degrees: 0 is to the right, 90 up.
    float direction = 0;

private:
    void Aim() override;
};

} // namespace VEXA::PostProcess
