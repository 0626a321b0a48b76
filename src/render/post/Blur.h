#pragma once

#include "render/post/PostProcessBase.h"

namespace VEXA::PostProcess {

/// Blurs by halving the picture again and again, and then scaling it back up level by level.
class Blur : public PostProcessBase {
public:
    static constexpr int MAX_ITERATION = 16;
    static constexpr int MIN_TEX_SIZE = 2;

    static void Describe(Engine::Type<Blur>& type);

    /// How often the picture is halved, from 1 to `MAX_ITERATION`; no side goes below `MIN_TEX_SIZE`.
    int iteration = 4;

    /// The picture stays sharp within the first distance of its middle, and fades into the blur over the second.
    /// A corner is 1 away.
    float blurThreashold = 0;
    float blurRange = 0;

    /// Works in `Rgb565`: half the bandwidth, but coarser and without alpha.
    bool rt16bit = false;

    /// Adds up the levels, which gives a bright core within a wide halo.
    bool addtiveUpSample = false;

protected:
    void DoRender(Engine::TargetRef source, Engine::TargetRef destination, int width, int height) override;
    void GetWorkRT(Engine::PropertyId id, int width, int height);
};

} // namespace VEXA::PostProcess
