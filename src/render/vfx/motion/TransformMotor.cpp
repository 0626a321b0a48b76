/*
 * Moves a transform by tween records, and lets an effect's proxy start such a motion on a motor
 * elsewhere. The proxy finds the motor, brings its records in line with its own mirroring, plays
 * them and then claims the motor. Records are mirrored in place, so `m_isFliped` has to tell which
 * form they hold.
 */
#include "render/vfx/motion/TransformMotor.h"

#include "render/vfx/components/IEffectContext.h"

namespace VEXA::VFX {

using namespace Engine;

namespace {

// A move in x from 2 to 5 becomes one from -2 to -5, and a second call restores it.
void Mirror(const std::shared_ptr<IPPTransform>& record) {
    if (!record || record->field != IPPTransformField::Position || !record->IsWhole()) return;
    IPPVectorFloat* move = record->vectorValue->inner->floatValueX.get();
    if (!move) return;
    move->startValue = -move->startValue;
    move->endValue = -move->endValue;
}

} // namespace

ENGINE_REGISTER(TransformMotor);
ENGINE_REGISTER(TransformMotorProxy);

void TransformMotor::Describe(Type<TransformMotor>& type) {
    DescribeRegistry(type)
        .Field("m_tag", &TransformMotor::m_tag)
        .Field("m_target", &TransformMotor::m_target)
        .Field("m_ippParams", &TransformMotor::m_ippParams)
        .Method("Play(ippParams, forceRebuild = false)",
                [](TransformMotor& self, const IPPArray<IPPTransform>& ippParams, bool forceRebuild) {
                    self.Play(ippParams, forceRebuild);
                });
}

void TransformMotor::Play(const IPPArray<IPPTransform>& ippParams, bool forceRebuild, TweenStock* stock) {
    if (forceRebuild) Kill();
    m_interoplater.Play(m_target.Get(), ippParams.empty() ? m_ippParams : ippParams, {}, {}, stock);
}

void TransformMotorProxy::Describe(Type<TransformMotorProxy>& type) {
    type.Base<VFXEffectBase>()
        .Field("m_tag", &TransformMotorProxy::m_tag)
        .Field("m_ippParams", &TransformMotorProxy::m_ippParams)
        .Field("m_syncFlipAtTransform", &TransformMotorProxy::m_syncFlipAtTransform)
        .Field("m_isFliped", &TransformMotorProxy::m_isFliped)
        .Property("m_motor", &TransformMotorProxy::m_driven)
        .Method("MarkFlip(flag)", &TransformMotorProxy::MarkFlip);
}

void TransformMotorProxy::Restart(IEffectContext* point) {
    // A tag is looked up at each start; without one, the motor is kept while the context stays the
    // same.
    if (!m_tag.empty()) m_driven = TransformMotor::Find(m_tag);
    else if (ChangePoint(point)) m_driven = point ? point->GetMotor() : nullptr;
    if (!m_driven) return;
    const bool hasFlipped = m_syncFlipAtTransform && FollowMirroring();
    // The index has to be read after `FollowMirroring`, which may change it.
    m_driven->Play(m_ippParams, hasFlipped, &m_stocks[m_isFliped]);
    TakeOver();
}

bool TransformMotorProxy::FollowMirroring() {
    const float scale = GetTransform().WorldScale().x;
    // At scale -1, unflipped records are mirrored once and later starts change nothing. A scale of
    // 0 leaves either form as it is.
    if (!(m_isFliped ? scale > 0 : scale < 0)) return false;
    std::ranges::for_each(m_ippParams, Mirror);
    m_isFliped = !m_isFliped;
    return true;
}

} // namespace VEXA::VFX
