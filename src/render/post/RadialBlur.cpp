/*
 * Feeds the centre to the shared streak blur, whose `DoRender` calls `Aim` once before its blur
 * passes.
 */
#include "render/post/RadialBlur.h"

namespace VEXA::PostProcess {
namespace {

using namespace Engine;

const PropertyId s_center = "_Center";

} // namespace

ENGINE_REGISTER(RadialBlur);

void RadialBlur::Describe(Type<RadialBlur>& type) {
    type.Base<StreakBlur>();
}

void RadialBlur::Aim() {
    material->SetVector(s_center, {center, 0, 0});
}

} // namespace VEXA::PostProcess
