/*
 * Moves the camera after a weighted average of tracked targets, the hero among them, with springs
 * and limits on how far it may lag. SetupCamera creates the hero's target, so SetTarget has to
 * come before the updates have an effect. LateUpdateCamera then works in a fixed order: the lead
 * in the hero's direction, the hero's target, the average of all targets, the glide towards it,
 * and last the shake. The limits, the damping and the spring speeds carry over from one update to
 * the next.
 */
#include "fight/camera/CameraFightSingle.h"

#include "engine/animation/SmoothDamp.h"
#include "engine/base/types/Type.h"
#include "fight/camera/MathEx.h"

using namespace Engine;
using VEXA::GamePlay::MathEx;

namespace {

// Input up to this size, either way, counts as none.
constexpr float OffsetDeadZone = 0.01f;
// A limit has to exceed the present one by more than this to replace it, so rounding alone does
// not change the limit or its damping.
constexpr float LimitTolerance = 0.001f;

// As shares of the full lead: where it begins after a turn, and how it grows in a second of running.
constexpr float FirstLead = 0.1f;
// From 0.1 the full lead is reached after (1 - 0.1) / 3 = 0.3 seconds of running.
constexpr float LeadPerSecond = 3;

// The input carries the sign, so both ranges are meant as sizes: -0.5 with a negative range of 3
// gives -1.5. Input that is no number fails both tests and gives 0.
float ScaledInput(float input, float negativeRange, float positiveRange) {
    if (input > OffsetDeadZone) return input * positiveRange;
    return input < -OffsetDeadZone ? input * negativeRange : 0;
}

/// Keeps `value` no more than `below` under the target, and no more than `above` over it.
float Within(float value, float target, float below, float above) {
    return Clamp(value, target - below, target + above);
}

// Scripts name what is tracked by its transform or its object, and may give one weight for all axes.

Transform& TransformOf(const Value& tracked) {
    if (const auto* object = tracked.Instance<SceneObject>()) return object->GetTransform();
    if (auto* transform = tracked.Instance<Transform>()) return *transform;
    tracked.ThrowMisfit("a transform or a scene object");
}

Vector3 WeightOf(const Value& weight) {
    float all = 0;
    // A single number such as 2 becomes (2, 2, 2); anything else has to convert to a vector.
    return weight.Read(all) ? Vector3(all) : weight.To<Vector3>();
}

} // namespace

ENGINE_REGISTER(CameraFightSingle);
ENGINE_REGISTER_ENUM(CameraFightSingle::SingleViewType, SVT_None, SVT_Fight);

void CameraFightSingle::Describe(Type<CameraFightSingle>& type) {
    using Self = CameraFightSingle;
    type.Base<CameraBase>()
        .Field("m_damping", &Self::m_damping)
        .Field("m_manualRange", &Self::m_manualRange)
        .Field("m_posLimitUp", &Self::m_posLimitUp)
        .Field("m_posLimitDown", &Self::m_posLimitDown)
        .Field("m_posLimitLeft", &Self::m_posLimitLeft)
        .Field("m_posLimitRight", &Self::m_posLimitRight)
        .Field("m_limitDamping", &Self::m_limitDamping)
        .Field("_positionGameObj", &Self::_positionGameObj)
        .Field("m_offsetMaxSpeed", &Self::m_offsetMaxSpeed)
        .Field("m_offsetSmoothTime", &Self::m_offsetSmoothTime)
        .Field("m_inOutTime", &Self::m_inOutTime)
        .Property("mViewType", &Self::mViewType)
        .Property("dampingspeed", &Self::dampingspeed)
        .Property("_damping", &Self::_damping)
        .Property("shaker", &Self::shaker)
        .Property("m_myTrackingActor", &Self::m_myTrackingActor)
        .Method("GetTargetPosition()", &Self::GetTargetPosition)
        .Method("IsMainActorTransform(actorTrans)", &Self::IsMainActorTransform)
        .Method("SetOffset(X, Y)", &Self::SetOffset)
        .Method("SetDefaultLimit(tt)", &Self::SetDefaultLimit)
        .Method("SetLimit(up, down, left, right, limitDamping)", &Self::SetLimit)
        .Method("WeightedAverage(delta = 0)", [](Self& self, float /*unused*/) { return self.WeightedAverage(); })
        .Method("v4SmoothDamp(from, to, speed, smoothTime, delta, newSpeed)",
                [](Self&, Vector4 from, Vector4 to, Vector4 speed, float smoothTime, float delta, Vector4& newSpeed) {
                    // The speed is copied into the output first, since the spring updates it in
                    // place. The caller's own value stays as it was.
                    return MathEx::Vector4SmothDamp(from, to, newSpeed = speed, smoothTime, delta);
                })
        .Method("XYZMultiply(a, b)", [](Self&, Vector3 a, Vector3 b) { return MathEx::XYZMultiply(a, b); })
        .Method("XYZDivide(a, b)", [](Self&, Vector3 a, Vector3 b) { return MathEx::XYZDivide(a, b); });
    DescribeTargets(type);
}

void CameraFightSingle::DescribeTargets(Type<CameraFightSingle>& type) {
    using Self = CameraFightSingle;
    type.Method("AddTarget(trans, weight, damping, up, down, left, right, dampingLimit)",
                [](Self& self, const Value& tracked, const Value& weight, float damping, float up, float down,
                   float left, float right, float dampingLimit) {
                    // For something already tracked this returns the existing target. Its damping
                    // and limits are then overwritten, but its weight stays the one it was first
                    // added with.
                    Target target = self.AddTarget(TransformOf(tracked), WeightOf(weight));
                    target->damping = damping;
                    target->SetLimit(up, down, left, right, dampingLimit);
                    return target;
                })
        .Method("AddTarget(trans, weight)",
                [](Self& self, const Value& tracked, const Value& weight) {
                    return self.AddTarget(TransformOf(tracked), WeightOf(weight));
                })
        .Method("RemoveTarget(target)",
                [](Self& self, const Value& target) {
                    // One that has been destroyed is as good as removed.
                    if (target.AsObject()) self.RemoveTarget(&TransformOf(target));
                    else if (!target.AsObjectId()) self.RemoveTarget(target.To<Target>());
                })
        .Method("GetTarget(trans)", &Self::GetTarget)
        .Method("TargetsContains(trans)", &Self::TargetsContains);
}

void CameraFightSingle::SetupCamera(const ValueList& args) {
    // Made once and reused for later heroes. It is a child of the camera, so UpdateHeroTarget
    // places it anew before each average.
    if (!_positionGameObj) _positionGameObj = SceneObject::Create("CameraTarget", &GetTransform());
    _positionGameObj->GetTransform().SetPosition(GetTargetPosition());
    m_myTrackingActor = AddTarget(_positionGameObj->GetTransform(), Vector3(TrackingTarget::PLAYER_WEIGHT));
    SetDefaultLimit(*m_myTrackingActor);
    dampingTarget = m_damping;
    // Only exactly three arguments, in the order height, distance and fov, are applied. With any
    // other count the present values stay.
    if (args.size() != 3) return;
    SetHeight(args[0].To<float>());
    SetDistance(args[1].To<float>());
    SetFov(args[2].To<float>());
}

void CameraFightSingle::LateUpdateCamera(float delta) {
    // The springs would never recover from a step that is no number, or that runs backwards.
    if (!CameraEnabled() || !m_target || !std::isfinite(delta) || delta < 0) return;
    // This reads the face and run state from SetFightCamera and has to precede UpdateHeroTarget,
    // which turns the lead into an offset.
    UpdateLead(delta);
    UpdateHeroTarget(delta);
    targetPos = WeightedAverage();
    const Vector3 position = Follow(delta);
    if (shaker) shaker->Update(shakePos, shakeRot, delta);
    // The shake is added after the glide and the limits, so it may carry the camera past them. The
    // rotation is that of the shake alone.
    GetTransform().SetPosition(position + shakePos);
    GetTransform().SetRotation(shakeRot);
}

Vector3 CameraFightSingle::GetTargetPosition() const {
    // Only x comes from the hero. The height is that of the ground plus m_height, so the hero's
    // own y has no effect.
    return m_target ? Vector3(m_target->Position().x, m_groundY + m_height, 0) : Vector3(0);
}

void CameraFightSingle::SetOffset(float x, float y) {
    // In the range, w scales input to the left and z to the right, while x scales input downwards
    // and y upwards.
    m_ManualOffset = {ScaledInput(x, m_manualRange.w, m_manualRange.z),
                      ScaledInput(y, m_manualRange.x, m_manualRange.y)};
    // Looking against the way the hero faces cuts the lead back to its first share, so that it
    // does not pull against the input. A face of 0 never counts.
    const bool looksBack = (x > OffsetDeadZone && m_face < 0) || (x < -OffsetDeadZone && m_face > 0);
    if (looksBack) RestartLead();
}

void CameraFightSingle::SetDefaultLimit(TrackingTarget& tt) const {
    tt.SetLimit(m_posLimitUp, m_posLimitDown, m_posLimitLeft, m_posLimitRight);
}

void CameraFightSingle::SetLimit(float up, float down, float left, float right, float limitDamping) {
    const Vector4 wanted(up, down, left, right);
    for (int side = 0; side < Vector4::length(); ++side) {
        // Sides only widen here, and at once: with 2 in place, a wish for 3 takes over while one
        // for 1 is ignored. Narrowing is left to the spring in Follow, which uses the damping of
        // the last side that was widened.
        if (m_LimitUDLR[side] < wanted[side] - LimitTolerance) {
            m_LimitUDLR[side] = wanted[side];
            m_limitDamping = limitDamping;
        }
    }
}

CameraFightSingle::Target CameraFightSingle::AddTarget(Transform& trans, Vector3 weight) {
    if (const int index = GetTarget(&trans); index != -1) return m_targets[static_cast<std::size_t>(index)];
    // A new target can make the average jump, so the glide starts again from rest.
    m_currentVelocity = {};
    return m_targets.emplace_back(std::make_shared<TrackingTarget>(&trans, weight, m_damping));
}

void CameraFightSingle::RemoveTarget(const Transform* trans) {
    if (const int index = GetTarget(trans); index != -1) RemoveTarget(m_targets[static_cast<std::size_t>(index)]);
}

void CameraFightSingle::RemoveTarget(const Target& tt) {
    const auto found = std::ranges::find(m_targets, tt);
    if (found == m_targets.end()) return;
    // This comes before the erase because `tt` may refer to the very element that is removed. A
    // target that is not in the list, null included, has already returned above.
    TrackingTarget::sumWeight() -= tt->weight;
    m_targets.erase(found);
}

// Gives the index in the list, or -1. An index holds only until the list changes.
int CameraFightSingle::GetTarget(const Transform* trans) const {
    const auto found = std::ranges::find_if(m_targets, [=](const Target& target) { return target->trans == trans; });
    return found == m_targets.end() ? -1 : static_cast<int>(found - m_targets.begin());
}

Vector3 CameraFightSingle::WeightedAverage() {
    // Targets whose transform is gone are dropped first, as the loop reads the position of each
    // one left.
    std::erase_if(m_targets, [](const Target& target) { return !target->trans; });
    TrackingTarget::BeginUpdate();
    Vector3 sum{};
    for (const Target& target : m_targets) {
        TrackingTarget::sumWeight() += target->weight;
        // Each axis has its own weight: x of 0 with weight 3 and x of 10 with weight 1 average to
        // 2.5.
        sum += (target->position() + Vector3(0, 0, m_distance)) * target->weight;
        // The last target in the list decides the damping, whereas for the limits the widest on
        // each side wins.
        dampingTarget = target->damping;
        const Vector4 limit = target->limitUDLR;
        SetLimit(limit.x, limit.y, limit.z, limit.w, target->shrinkTime);
    }

    Vector3 average = sum / TrackingTarget::sumWeight();
    for (int axis = 0; axis < Vector3::length(); ++axis) {
        // An axis whose weights add up to 0, as with an empty list, divides to no finite number.
        // It then holds its place and loses its speed, so the spring never takes in a bad value.
        if (std::isfinite(average[axis])) continue;
        average[axis] = SteadyPosition()[axis];
        m_currentVelocity[axis] = 0;
    }
    return average;
}

void CameraFightSingle::RestartLead() {
    m_factorScale = static_cast<float>(m_face) * FirstLead;
}

void CameraFightSingle::UpdateLead(float delta) {
    // Both faces have to be nonzero, so a passing 0 does not hide a turn from 1 to -1.
    const bool hasTurned = (m_lastFace > 0 && m_face < 0) || (m_lastFace < 0 && m_face > 0);
    if (hasTurned) {
        m_lastFace = m_face;
        RestartLead();
    } else if (m_isRun && std::abs(m_factorScale) < 1) {
        const auto face = static_cast<float>(m_face);
        m_factorScale += face * delta * LeadPerSecond;
        // An overshoot is cut to the full lead: facing left, -1.1 becomes -1. A hero who stops
        // running keeps the lead gained so far.
        if (std::abs(m_factorScale) > 1) m_factorScale = face;
    }
}

void CameraFightSingle::UpdateHeroTarget(float delta) {
    _curentOffset =
        SmoothDamp(_curentOffset, m_ManualOffset, _offsetSpeed, m_offsetSmoothTime, delta, m_offsetMaxSpeed);
    // The smoothed manual offset and the lead add up. With a factor of 0.4, a full lead is 0.4 to
    // the right or -0.4 to the left.
    if (m_myTrackingActor)
        m_myTrackingActor->offset = {_curentOffset.x + m_factorX * m_factorScale, _curentOffset.y, 0};
    if (_positionGameObj) _positionGameObj->GetTransform().SetPosition(GetTargetPosition());
}

Vector3 CameraFightSingle::Follow(float delta) {
    // A greater damping applies at once and a smaller one is approached gradually: from 0.2 to 0.5
    // is a jump, from 0.5 to 0.2 a glide.
    _damping = dampingTarget > _damping ? dampingTarget
                                        : SmoothDamp(_damping, dampingTarget, dampingspeed, m_inOutTime, delta);
    const Vector3 glided = SmoothDamp(SteadyPosition(), targetPos, m_currentVelocity, _damping, delta);
    // The limits shrink back towards the hero's own. While another target asks for wider ones, the
    // next WeightedAverage raises them again.
    if (m_myTrackingActor)
        m_LimitUDLR =
            MathEx::Vector4SmothDamp(m_LimitUDLR, m_myTrackingActor->limitUDLR, m_limitDampSeed, m_limitDamping, delta);
    // Clamping after the glide keeps a fast target from outrunning the camera: with the target at
    // x = 10 and a left limit of 2, a glide to 7 is moved to 8. Depth has no limit.
    return {Within(glided.x, targetPos.x, m_LimitUDLR.z, m_LimitUDLR.w),
            Within(glided.y, targetPos.y, m_LimitUDLR.x, m_LimitUDLR.y), glided.z};
}
