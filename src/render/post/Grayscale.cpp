/*
 * Passes the strength of the effect to the material and draws the picture through it once.
 */
#include "render/post/Grayscale.h"

namespace VEXA::PostProcess {
namespace {

using namespace Engine;

const PropertyId s_grayLerp = "_GrayLerp";
const PropertyId s_grayByAlpha = "_ENABLE_GRAY_BY_ALPHA";

} // namespace

ENGINE_REGISTER(Grayscale);

void Grayscale::Describe(Type<Grayscale>& type) {
    type.Base<PostProcessBase>().Field("grayLerp", &Grayscale::grayLerp).Field("grayByAlpha", &Grayscale::grayByAlpha);
}

void Grayscale::DoRender(TargetRef source, TargetRef destination, int, int) {
    material->SetFloat(s_grayLerp, grayLerp);
    // Written even when false, or a keyword switched on earlier would stay on in the material.
    material->SetKeyword(s_grayByAlpha, grayByAlpha);
    Blit(source, destination, Material());
}

} // namespace VEXA::PostProcess
