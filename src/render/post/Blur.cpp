/*
 * Records a chain of ever smaller copies, walks back up through them, and blends the result with
 * the source in a final pass. Each level has a down and an up target of the same size, found by
 * its index in two id tables. Derived effects can run the whole chain on targets of their own.
 */
#include "render/post/Blur.h"

namespace VEXA::PostProcess {
namespace {

using namespace Engine;

// Pass 0 is not used here; Bloom has its prefilter there.
enum Pass { DownPass = 1, UpPass, ApplyPass };

std::array<PropertyId, Blur::MAX_ITERATION> LevelIds(std::string_view prefix) {
    std::array<PropertyId, Blur::MAX_ITERATION> ids;
    // The level is appended to the prefix, from "_BlurIterDown_0" up to "_BlurIterDown_15".
    for (int level = 0; PropertyId & id : ids) id = fmt::format("{}{}", prefix, level++);
    return ids;
}

const auto s_rtDown = LevelIds("_BlurIterDown_");
const auto s_rtUp = LevelIds("_BlurIterUp_");
const PropertyId s_additive = "_ADDITIVE";
const PropertyId s_lastUpTex = "_LastUpTex";
const PropertyId s_blurThreashold = "_BlurThreashold";
const PropertyId s_blurRange = "_BlurRange";

} // namespace

ENGINE_REGISTER(Blur);

void Blur::Describe(Type<Blur>& type) {
    type.Base<PostProcessBase>()
        .Field("iteration", &Blur::iteration)
        .Field("blurThreashold", &Blur::blurThreashold)
        .Field("blurRange", &Blur::blurRange)
        .Field("rt16bit", &Blur::rt16bit)
        .Field("addtiveUpSample", &Blur::addtiveUpSample);
}

void Blur::DoRender(TargetRef source, TargetRef destination, int width, int height) {
    const auto wanted = static_cast<std::size_t>(Clamp(iteration, 0, MAX_ITERATION));
    TargetRef current = source;
    std::size_t levels = 0;
    // The shorter side decides. At 20 by 10 with four iterations the levels are 10 by 5 and 5 by
    // 2; then 2 / 2 = 1 is too small, so levels ends at 2.
    for (; levels < wanted && std::min(width, height) / 2 >= MIN_TEX_SIZE; ++levels) {
        width /= 2;
        height /= 2;
        GetWorkRT(s_rtDown[levels], width, height);
        Blit(current, s_rtDown[levels], Material(), DownPass);
        current = s_rtDown[levels];
        GetWorkRT(s_rtUp[levels], width, height);
    }
    if (levels == 0) return Blit(source, destination);

    material->SetKeyword(s_additive, addtiveUpSample);
    // The smallest level is already in current, so the climb starts one above it: three levels
    // visit 1 and then 0, and a single level visits none.
    for (std::size_t level = levels - 1; level-- > 0;) {
        SetGlobalTexture(s_lastUpTex, s_rtDown[level]);
        Blit(current, s_rtUp[level], Material(), UpPass);
        current = s_rtUp[level];
    }

    SetGlobalTexture(SourceTex, source);
    material->SetFloat(s_blurThreashold, blurThreashold);
    material->SetFloat(s_blurRange, blurRange);
    Blit(current, destination, Material(), ApplyPass);
    // Released only after the last blit, which still reads one of these targets.
    for (std::size_t level = 0; level < levels; ++level) {
        ReleaseRT(s_rtDown[level]);
        ReleaseRT(s_rtUp[level]);
    }
}

void Blur::GetWorkRT(PropertyId id, int width, int height) {
    GetRT(id, width, height, TextureFilter::Bilinear, rt16bit ? std::optional(TargetFormat::Rgb565) : std::nullopt);
}

} // namespace VEXA::PostProcess
