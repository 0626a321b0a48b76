#pragma once

#include "engine/scene/Component.h"

namespace VEXA::Utility {

/// Advances the game clock, before any other per-frame hook can read it.
class TimerTicker final : public Engine::Component {
public:
    static void Describe(Engine::Type<TimerTicker>& type);

private:
    int FrameOrder() const override { return std::numeric_limits<int>::min(); }
    void OnFrame() override;
};

} // namespace VEXA::Utility
