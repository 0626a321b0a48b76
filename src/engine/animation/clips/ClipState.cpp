/*
 * Moves a state's time along its clip and ties the clip's tracks to the objects they drive.
 */
#include "engine/animation/clips/ClipState.h"

#include "engine/animation/Timing.h"
#include "engine/base/types/Type.h"

#include <cmath>

namespace Engine {

ENGINE_REGISTER(ClipState);

void ClipState::Describe(Type<ClipState>& type) {
    type.Field("name", &ClipState::name)
        .Field("clip", &ClipState::clip)
        .Field("speed", &ClipState::speed)
        .Field("next", &ClipState::next)
        .Property("time", &ClipState::time)
        .Property("normalizedTime", &ClipState::NormalizedTime, &ClipState::SetNormalizedTime)
        .Property("length", &ClipState::Length);
}

void ClipState::Bind(Transform& root) {
    // Targets are matched to tracks by index, so those of another clip must go. For the same clip
    // they stay, and only the missing ones are looked up.
    if (std::exchange(m_boundClip, clip) != clip) m_targets.clear();
    m_targets.resize(clip ? clip->Tracks().size() : 0);
    for (std::size_t i = 0; i < m_targets.size(); ++i)
        if (!m_targets[i]) m_targets[i] = clip->Tracks()[i].FindTarget(root);
}

bool ClipState::Advance(float seconds) {
    const float length = Length();
    const float step = seconds * speed;
    time += step;
    if (length > 0 && clip->Loops()) {
        // Rounding down wraps both ways: at length 2, a time of 4.5 becomes 0.5 and -0.5 becomes
        // 1.5.
        time = SaneTime(time - std::floor(time / length) * length);
        return true;
    }
    // Standing still at the end is also how a pass backwards begins.
    const bool moves = step != 0 || length == 0;
    // At length 2, a step forward to 2.1 ends at 2 and a step back to -0.1 ends at 0.
    const bool ends = moves && (step < 0 ? time <= EndTolerance : time >= length - EndTolerance);
    time = ends ? (step < 0 ? 0 : length) : Clamp(SaneTime(time), 0.0f, length);
    return !ends;
}

} // namespace Engine
