#pragma once

namespace Engine {

/// How a movement gathers and loses speed. `Curve` stands for a curve that is given beside the ease.
enum class Ease {
    // clang-format off
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    Curve,
    // clang-format on
};

/// The fraction of the way that is covered at `progress`: exactly 0 up to 0 and exactly 1 from 1 on.
/// An ease without a formula is linear.
float Eased(Ease ease, float progress);

} // namespace Engine
