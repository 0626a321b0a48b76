#pragma once

#include "render/post/PostProcessBase.h"

namespace VEXA::PostProcess {

/// Smooths jagged edges, which it finds by their contrast.
class FXAA final : public PostProcessBase {
public:
    static void Describe(Engine::Type<FXAA>& type);

    /// The least contrast that makes an edge, from 0.0312 to 0.0833.
    float edgeThreshMin = 0.0625f;

    /// The same as a share of the brightness there, from 0.063 to 0.333.
    float edgeThresh = 0.166f;

    /// From 2 to 8; a lower one smooths further along an edge.
    float edgeSharp = 8;

    /// Shows the edges in red.
    bool debug = false;

private:
    void DoRender(Engine::TargetRef source, Engine::TargetRef destination, int width, int height) override;
};

} // namespace VEXA::PostProcess
