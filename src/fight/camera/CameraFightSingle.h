#pragma once

#include "fight/camera/CameraBase.h"
#include "fight/camera/PerlinNoiseShaker.h"
#include "fight/camera/TrackingTarget.h"

/// The camera that follows a fight. It glides towards the weighted average of its targets, and never trails that by
/// more than its limits, which widen at once and narrow smoothly. One target stands in for the hero: it keeps to the
/// ground when the hero jumps, and leads the way when the hero runs.
class CameraFightSingle final : public CameraBase {
public:
    enum class SingleViewType { SVT_None, SVT_Fight };
    using Target = std::shared_ptr<TrackingTarget>;

    void InitCamera() override { mViewType = SingleViewType::SVT_Fight; }
    bool CameraEnabled() const override { return mViewType == SingleViewType::SVT_Fight; }

    /// Three `args` are the height, the distance and the field of view; any other number of them is ignored.
    void SetupCamera(const Engine::ValueList& args) override;

    /// The tracking step. It does nothing without a hero.
    void LateUpdateCamera(float delta) override;

    /// Where the hero's stand-in belongs; zero without a hero.
    Engine::Vector3 GetTargetPosition() const;
    bool IsMainActorTransform(const Engine::Transform* actorTrans) const { return m_target == actorTrans; }

    /// The player's look around, from -1 to 1 on each axis.
    void SetOffset(float x, float y);

    void SetDefaultLimit(TrackingTarget& tt) const;

    /// Widens the present limits; `limitDamping` is then the smooth time with which they narrow again.
    void SetLimit(float up, float down, float left, float right, float limitDamping);

    /// For a transform that is already tracked, this gives its target as it is.
    Target AddTarget(Engine::Transform& trans, Engine::Vector3 weight);
    void RemoveTarget(const Engine::Transform* trans);
    void RemoveTarget(const Target& tt);

    /// The index of the transform's target, or -1.
    int GetTarget(const Engine::Transform* trans) const;
    bool TargetsContains(const Engine::Transform* trans) const { return GetTarget(trans) != -1; }

    /// Where the camera is to go. Each target widens the limits, and the last decides the damping. Targets that have
    /// been destroyed are dropped, and along an axis on which nothing has weight the camera stays where it is.
    Engine::Vector3 WeightedAverage();

    static void Describe(Engine::Type<CameraFightSingle>& type);

    /// None for no shake.
    std::shared_ptr<PerlinNoiseShaker> shaker = std::make_shared<PerlinNoiseShaker>();
    Target m_myTrackingActor;

private:
    static void DescribeTargets(Engine::Type<CameraFightSingle>& type);

    Engine::Vector3 SteadyPosition() const { return GetTransform().Position() - shakePos; }
    void RestartLead();
    void UpdateLead(float delta);
    void UpdateHeroTarget(float delta);
    Engine::Vector3 Follow(float delta);

    /// The smooth time of new targets.
    float m_damping = 0.3f;

    /// How far the player can look: down, up, right, left.
    Engine::Vector4 m_manualRange{};
    float m_offsetMaxSpeed = 5;
    float m_offsetSmoothTime = 0.1f;
    Engine::Vector2 m_ManualOffset{};
    Engine::Vector2 _curentOffset{};
    Engine::Vector2 _offsetSpeed{};

    // The hero's limits, and those in force.
    float m_posLimitUp = 4.3f;
    float m_posLimitDown = 1;
    float m_posLimitLeft = 1.1f;
    float m_posLimitRight = 1.1f;
    Engine::Vector4 m_LimitUDLR{};
    Engine::Vector4 m_limitDampSeed{};
    float m_limitDamping = -1;

    /// The smooth time of the follow. It rises to `dampingTarget` at once, and falls to it over `m_inOutTime`.
    float _damping = 0;
    float dampingTarget = 0;
    float dampingspeed = 0;
    float m_inOutTime = 0;

    /// The lead, as a signed share of `m_factorX`.
    float m_factorScale = 0.5f;
    int m_lastFace = 1;

    /// The hero's stand-in; made when the template gives none.
    Engine::Handle<Engine::SceneObject> _positionGameObj;

    SingleViewType mViewType = SingleViewType::SVT_None;
    std::vector<Target> m_targets;
    Engine::Vector3 targetPos{};
    Engine::Vector3 m_currentVelocity{};
    Engine::Vector3 shakePos{};
    Engine::Quaternion shakeRot = Engine::NoRotation;
};
