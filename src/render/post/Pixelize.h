#pragma once

#include "render/post/PostProcessBase.h"

namespace VEXA::PostProcess {

/// Shows the picture as squares of one colour each.
class Pixelize final : public PostProcessBase {
public:
    static void Describe(Engine::Type<Pixelize>& type);

    /// The side of a square in pixels, from 1 to 100.
    float pixelSize = 2;

private:
    void DoRender(Engine::TargetRef source, Engine::TargetRef destination, int width, int height) override;
};

} // namespace VEXA::PostProcess
