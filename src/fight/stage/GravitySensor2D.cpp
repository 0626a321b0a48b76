/*
 * Moves a target by the difference between the measured acceleration and a smoothed copy of it.
 * While the device holds still in any pose, the copy catches up, the push shrinks and the target
 * eases back to m_basePos.
 */
#include "fight/stage/GravitySensor2D.h"

#include "core/time/Timer.h"
#include "engine/animation/SmoothDamp.h"
#include "engine/base/Time.h"
#include "engine/base/types/Type.h"
#include "engine/device/Input.h"

using namespace Engine;

namespace {

// It is compared with a squared length, so a change of up to about 0.22 between frames counts as
// still.
constexpr float LargestSquaredTremor = 0.05f;

// A push fades quickly, but lingers for a while after the device has come to rest.
constexpr float QuickSmoothTime = 0.4f;
constexpr float LingeringSmoothTime = 1.2f;
constexpr float LingeringSeconds = 1.5f;

constexpr float UnitsPerGravity = 100;
constexpr float ApproachPerSecond = 8;

} // namespace

ENGINE_REGISTER(GravitySensor2D);

void GravitySensor2D::Describe(Type<GravitySensor2D>& type) {
    type.Base<Component>()
        .Field("m_rate", &GravitySensor2D::m_rate)
        .Method("SetTarget(target, rate)", &GravitySensor2D::SetTarget);
}

void GravitySensor2D::SetTarget(Transform* target, float rate) {
    m_target = target;
    m_rate = rate;
    if (target) m_basePos = target->LocalPosition();
}

void GravitySensor2D::OnFrame() {
    if (!m_target) return;
    const float delta = VEXA::Utility::Timer::deltaTime();
    const Vector3 change = Input::Acceleration() - m_curGravity;
    m_stopTime = glm::dot(change, change) <= LargestSquaredTremor ? m_stopTime + delta : 0;
    m_curGravity = Input::Acceleration();

    // A larger change resets m_stopTime to 0 and brings back the quick smoothing, as does reaching
    // 1.5 seconds of rest.
    const bool lingers = m_stopTime > 0 && m_stopTime < LingeringSeconds;
    m_lastGravity = SmoothDamp(m_lastGravity, m_curGravity, m_curVelocity,
                               lingers ? LingeringSmoothTime : QuickSmoothTime, Time::DeltaTime());

    // At a rate of 1, a difference of 0.1 in x pushes by 10 units. The z is 0, so the depth gets
    // no push.
    const Vector3 push(Vector2(m_curGravity - m_lastGravity) * UnitsPerGravity * m_rate, 0);
    m_target->SetLocalPosition(Lerp(m_target->LocalPosition(), m_basePos + push, ApproachPerSecond * delta));
}
