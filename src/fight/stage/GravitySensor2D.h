#pragma once

#include "engine/scene/Transform.h"

/// Sways a background layer when the device is tilted, and lets it ease back as the motion settles.
class GravitySensor2D final : public Engine::Component {
public:
    /// The target rests where it is now. At its first frame the sensor takes its own transform.
    void SetTarget(Engine::Transform* target, float rate);

    static void Describe(Engine::Type<GravitySensor2D>& type);

private:
    void OnFirstFrame() override { SetTarget(&GetTransform(), m_rate); }
    void OnFrame() override;

    float m_rate = 1;
    Engine::Handle<Engine::Transform> m_target;
    Engine::Vector3 m_basePos{};

    /// The acceleration as it was measured last, and as it has been smoothed. The sway is their difference.
    Engine::Vector3 m_curGravity{};
    Engine::Vector3 m_lastGravity{};
    Engine::Vector3 m_curVelocity{};

    /// For how long the device has been still.
    float m_stopTime = 0;
};
