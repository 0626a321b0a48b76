/*
 * Draws the picture out by bouncing it between two temporary targets, then writes the last result
 * to the destination through the apply pass. Derived classes supply the direction in `Aim`, which
 * runs before the first pass.
 */
#include "render/post/StreakBlur.h"

namespace VEXA::PostProcess {
namespace {

using namespace Engine;

enum Pass { BlurPass = 1, ApplyPass };
constexpr int MostIterations = 10;

const PropertyId s_threshold = "_Threshold";
const PropertyId s_distance = "_Distance";

} // namespace

ENGINE_REGISTER(StreakBlur);

void StreakBlur::Describe(Type<StreakBlur>& type) {
    type.Base<PostProcessBase>()
        .Field("iteration", &StreakBlur::iteration)
        .Field("threshold", &StreakBlur::threshold)
        .Field("distance", &StreakBlur::distance);
}

void StreakBlur::DoRender(TargetRef source, TargetRef destination, int width, int height) {
    // With no blur pass to apply, the picture is copied and no temporary target is taken.
    if (iteration < 1) return Blit(source, destination);

    for (const PropertyId id : m_swapRT) GetRT(id, width, height, TextureFilter::Bilinear);
    SetGlobalTexture(SourceTex, source);
    Aim();
    material->SetFloat(s_threshold, threshold);
    material->SetFloat(s_distance, distance);

    TargetRef current = source;
    for (int i = 1; i <= std::min(iteration, MostIterations); ++i) {
        // Alternates from index 1, so that a pass never reads the target it writes: three
        // iterations go source, 1, 0, 1, and the apply pass reads 1.
        const TargetRef next = m_swapRT[static_cast<std::size_t>(i) % SWAP_COUNT];
        Blit(current, next, Material(), BlurPass);
        current = next;
    }
    Blit(current, destination, Material(), ApplyPass);
    for (const PropertyId id : m_swapRT) ReleaseRT(id);
}

} // namespace VEXA::PostProcess
