/*
 * Turns progress into an eased fraction by using the enum value as an index into a table of GLM
 * formulas, after dealing with both ends itself.
 */
#include "engine/animation/Ease.h"

#include "engine/base/types/Type.h"

#include <glm/gtx/easing.hpp>

namespace Engine {
namespace {

using Formula = float (*)(const float&);

/// In the order of `Ease`.
constexpr Formula Formulas[] = {
    // clang-format off
    glm::linearInterpolation,
    glm::sineEaseIn, glm::sineEaseOut, glm::sineEaseInOut,
    glm::quadraticEaseIn, glm::quadraticEaseOut, glm::quadraticEaseInOut,
    glm::cubicEaseIn, glm::cubicEaseOut, glm::cubicEaseInOut,
    glm::quarticEaseIn, glm::quarticEaseOut, glm::quarticEaseInOut,
    glm::quinticEaseIn, glm::quinticEaseOut, glm::quinticEaseInOut,
    glm::exponentialEaseIn, glm::exponentialEaseOut, glm::exponentialEaseInOut,
    glm::circularEaseIn, glm::circularEaseOut, glm::circularEaseInOut,
    glm::elasticEaseIn, glm::elasticEaseOut, glm::elasticEaseInOut,
    glm::backEaseIn, glm::backEaseOut, glm::backEaseInOut,
    glm::bounceEaseIn, glm::bounceEaseOut, glm::bounceEaseInOut,
    // clang-format on
};
// `Ease::Curve` comes last and has no formula, so its number must equal the table's size. This
// catches a missing entry, but not two in the wrong order.
static_assert(std::size(Formulas) == static_cast<std::size_t>(Ease::Curve));

} // namespace

ENGINE_REGISTER_ENUM(Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic,
                     InOutCubic, InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo,
                     InOutExpo, InCirc, OutCirc, InOutCirc, InElastic, OutElastic, InOutElastic, InBack, OutBack,
                     InOutBack, InBounce, OutBounce, InOutBounce, Curve);

float Eased(Ease ease, float progress) {
    // Negated so that NaN gives 0 as well. The formulas then see only values between 0 and 1, the
    // range that GLM asserts.
    if (!(progress > 0)) return 0;
    if (progress >= 1) return 1;
    const auto index = static_cast<std::size_t>(ease);
    // `Ease::Curve` and numbers outside the enum end up linear.
    return index < std::size(Formulas) ? Formulas[index](progress) : progress;
}

} // namespace Engine
