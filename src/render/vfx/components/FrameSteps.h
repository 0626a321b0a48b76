#pragma once

#include "engine/base/Time.h"

#include <optional>

namespace VEXA::VFX {

/// Paces work of one step a frame, the first of which its owner takes at the start and the others from a late hook.
/// Pooled effects use it in place of a frame routine, each start of which allocates.
class FrameSteps {
public:
    void Start() { m_startFrame = Engine::Time::FrameCount(); }
    void Stop() { m_startFrame.reset(); }
    bool IsRunning() const { return m_startFrame.has_value(); }
    bool IsDue() const { return m_startFrame && *m_startFrame != Engine::Time::FrameCount(); }

private:
    std::optional<int> m_startFrame;
};

} // namespace VEXA::VFX
