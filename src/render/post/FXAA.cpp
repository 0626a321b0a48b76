/*
 * Hands the edge settings to the material and draws the picture through it once.
 */
#include "render/post/FXAA.h"

namespace VEXA::PostProcess {
namespace {

using namespace Engine;

const PropertyId s_edgeThresholdMin = "_EdgeThresholdMin";
const PropertyId s_edgeThreshold = "_EdgeThreshold";
const PropertyId s_edgeSharpness = "_EdgeSharpness";
const PropertyId s_debug = "_DEBUG";

} // namespace

ENGINE_REGISTER(FXAA);

void FXAA::Describe(Type<FXAA>& type) {
    type.Base<PostProcessBase>()
        .Field("edgeThreshMin", &FXAA::edgeThreshMin)
        .Field("edgeThresh", &FXAA::edgeThresh)
        .Field("edgeSharp", &FXAA::edgeSharp)
        .Field("debug", &FXAA::debug);
}

// The size goes unused, because the effect needs no targets of its own.
void FXAA::DoRender(TargetRef source, TargetRef destination, int, int) {
    material->SetFloat(s_edgeThresholdMin, edgeThreshMin);
    material->SetFloat(s_edgeThreshold, edgeThresh);
    material->SetFloat(s_edgeSharpness, edgeSharp);
    // Set on each run, whether true or false, so that clearing the field also takes the red edges
    // away.
    material->SetKeyword(s_debug, debug);
    Blit(source, destination, Material());
}

} // namespace VEXA::PostProcess
