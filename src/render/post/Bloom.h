#pragma once

#include "render/post/Blur.h"

namespace VEXA::PostProcess {

/// Lets what is very bright glow over its surroundings. That takes light beyond white, so it switches itself off
/// unless the pipeline draws in `PackedFloat`.
class Bloom final : public Blur {
public:
    static void Describe(Engine::Type<Bloom>& type);

    /// What exceeds this brightness glows; from 0 to 10, where white is 1.
    float threshold = 1;

    /// From 0 to 10.
    float intensity = 1;

    /// From -1 to 1. A glow that is fainter than this fades away, so that it does not haze the whole picture.
    float minLuminance = 0.1f;

    /// Shows the glow alone.
    bool debug = false;

private:
    void DoRender(Engine::TargetRef source, Engine::TargetRef destination, int width, int height) override;
};

} // namespace VEXA::PostProcess
