#pragma once

#include "render/post/PostProcessBase.h"

namespace VEXA::PostProcess {

/// Drains the picture of its colour.
class Grayscale final : public PostProcessBase {
public:
    static void Describe(Engine::Type<Grayscale>& type);

    /// From 0, untouched, to 1, all grey.
    float grayLerp = 1;

    /// Drains each pixel only as far as it is opaque.
    bool grayByAlpha = false;

private:
    void DoRender(Engine::TargetRef source, Engine::TargetRef destination, int width, int height) override;
};

} // namespace VEXA::PostProcess
