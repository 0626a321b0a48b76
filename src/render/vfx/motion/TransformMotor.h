#pragma once

#include "render/vfx/animation/TInterpolater.h"
#include "render/vfx/animation/targets/IPPTransform.h"
#include "render/vfx/components/AutoRegisterableVFX.h"
#include "render/vfx/components/EffectProxy.h"

namespace VEXA::VFX {

/// Moves a transform, usually one of an actor: a dash, a wobble, a squash. It ignores pauses.
class TransformMotor final : public AutoRegisterableVFX<TransformMotor> {
public:
    /// Without records it plays its own. A replay of equal records starts from the pose that their first play found,
    /// unless it is rebuilt.
    void Play(const IPPArray<IPPTransform>& ippParams, bool forceRebuild, TweenStock* stock = nullptr);

    std::string_view Tag() const override { return m_tag; }
    float Duration() const override { return IPPExtension::GetDuration(m_ippParams); }
    void Restart(IEffectContext*) override { Play({}, false); }
    void Stop() override { m_interoplater.Stop(); }
    void Kill() override { m_interoplater.Kill(); }
    void UpdateTimeScale() override { m_interoplater.SetTimeScale(m_timeScale); }

    static void Describe(Engine::Type<TransformMotor>& type);

    std::string m_tag;
    Engine::Handle<Engine::Transform> m_target;
    IPPArray<IPPTransform> m_ippParams;

private:
    TInterpolater<Engine::Transform> m_interoplater;
};

/// Plays its records on the motor that is registered under its tag or, without a tag, on the actor's.
class TransformMotorProxy final : public EffectProxy<TransformMotor> {
public:
    /// Says whether the records hold mirrored values, without changing them.
    void MarkFlip(bool flag) { m_isFliped = flag; }

    float Duration() const override { return IPPExtension::GetDuration(m_ippParams); }
    void Restart(IEffectContext* point) override;

    static void Describe(Engine::Type<TransformMotorProxy>& type);

    std::string m_tag;
    IPPArray<IPPTransform> m_ippParams;

    /// While the proxy is mirrored, so is the x component of its split position records.
    bool m_syncFlipAtTransform = false;

private:
    /// True when it has changed the records.
    bool FollowMirroring();

    bool m_isFliped = false;

    /// For the records as authored, and as mirrored.
    std::array<TweenStock, 2> m_stocks;
};

} // namespace VEXA::VFX
