#pragma once

#include "render/post/PostProcessBase.h"

namespace VEXA::PostProcess {

/// What the directional and the radial blur share: the picture is drawn out into streaks, several times over.
class StreakBlur : public PostProcessBase {
public:
    static void Describe(Engine::Type<StreakBlur>& type);

    /// From 1 to 10.
    int iteration = 3;

    /// From 0 to 1: how much stays sharp.
    float threshold = 0.1f;

    /// How far each iteration draws it out, from -20 to 20 pixels.
    float distance = 20;

protected:
    static constexpr std::size_t SWAP_COUNT = 2;
    using SwapTargets = std::array<Engine::PropertyId, SWAP_COUNT>;

    explicit StreakBlur(const SwapTargets& swapRT) : m_swapRT(swapRT) {}

    /// Tells the material which way the streaks run.
    virtual void Aim() = 0;

private:
    void DoRender(Engine::TargetRef source, Engine::TargetRef destination, int width, int height) final;

    SwapTargets m_swapRT;
};

} // namespace VEXA::PostProcess
