/*
 * Turns the angle of the streaks into a vector for the shader.
 */
#include "render/post/DirectionalBlur.h"

namespace VEXA::PostProcess {
namespace {

using namespace Engine;

const PropertyId s_direction = "_Direction";

} // namespace

ENGINE_REGISTER(DirectionalBlur);

void DirectionalBlur::Describe(Type<DirectionalBlur>& type) {
    type.Base<StreakBlur>().Field("direction", &DirectionalBlur::direction);
}

void DirectionalBlur::Aim() {
    const float angle = glm::radians(direction);
    // A unit vector, so the angle does not affect its length: 0 gives (1, 0), and 90 gives (0, 1)
    // but for rounding.
    material->SetVector(s_direction, {std::cos(angle), std::sin(angle), 0, 0});
}

} // namespace VEXA::PostProcess
