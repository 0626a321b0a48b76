/*
 * Draws the bright parts of the picture into one work target, has the base class blur them into a
 * second, and combines that with the picture in a last pass.
 */
#include "render/post/Bloom.h"

#include "render/pipeline/CustomRenderPipeline.h"

namespace VEXA::PostProcess {
namespace {

using namespace Engine;

// These indices fit around passes 1 to 3, which Blur uses on the same material, so the order of
// the shader's passes matters to both classes.
enum Pass { PrefilterPass = 0, ApplyPass = 4 };

const PropertyId s_luminance = "_Luminance";
const PropertyId s_bluredLuminance = "_BluredLuminance";
const PropertyId s_threshold = "_Threshold";
const PropertyId s_intensity = "_Intensity";
const PropertyId s_minLuminance = "_MinLuminance";

} // namespace

ENGINE_REGISTER(Bloom);

void Bloom::Describe(Type<Bloom>& type) {
    type.Base<Blur>()
        .Field("threshold", &Bloom::threshold)
        .Field("intensity", &Bloom::intensity)
        .Field("minLuminance", &Bloom::minLuminance)
        .Field("debug", &Bloom::debug);
}

void Bloom::DoRender(TargetRef source, TargetRef destination, int width, int height) {
    const auto* pipeline = VEXA::Render::CustomRenderPipeline::Instance();
    if (!pipeline || pipeline->Format != TargetFormat::PackedFloat) {
        enabled = false;
        // The copy is still needed, since the caller goes on to read the destination.
        return Blit(source, destination);
    }

    GetWorkRT(s_luminance, width, height);
    GetWorkRT(s_bluredLuminance, width, height);
    material->SetFloat(s_threshold, threshold);
    Blit(source, s_luminance, Material(), PrefilterPass);
    Blur::DoRender(s_luminance, s_bluredLuminance, width, height);
    if (debug) {
        Blit(s_bluredLuminance, destination);
    } else {
        material->SetFloat(s_intensity, intensity);
        material->SetFloat(s_minLuminance, minLuminance);
        // The blur may have pointed SourceTex at the luminance for its own last pass, so the real
        // picture is bound again.
        SetGlobalTexture(SourceTex, source);
        Blit(s_bluredLuminance, destination, Material(), ApplyPass);
    }
    ReleaseRT(s_luminance);
    ReleaseRT(s_bluredLuminance);
}

} // namespace VEXA::PostProcess
