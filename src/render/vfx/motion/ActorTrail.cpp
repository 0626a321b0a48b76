/*
 * Emits copies of an actor's meshes at intervals, each of which then plays its own animation.
 * `Play` collects the meshes and emits at once; the late frame hook goes on with `Emit` until the
 * lifetime is over or the emission is stopped. Copies come from `ActorTrailPool`, are listed in
 * `m_workingList` so that pauses and time scales reach them, and go back through `OnTrailStop`.
 * The proxy finds a trail, plays on it and then claims it.
 */
#include "render/vfx/motion/ActorTrail.h"

#include "engine/base/Time.h"
#include "render/vfx/components/IEffectContext.h"
#include "render/vfx/motion/ActorTrailPool.h"

namespace VEXA::VFX {

using namespace Engine;

namespace {

// Without a pool the copy is merely released.
void ReturnToPool(std::shared_ptr<TrailContext> copy) {
    if (const auto pool = ActorTrailPool::WeakInstance()) pool->Recycle(std::move(copy));
}

} // namespace

ENGINE_REGISTER(ActorTrail::PlayParam);
ENGINE_REGISTER(ActorTrail);
ENGINE_REGISTER(ActorTrailProxy);

void ActorTrail::PlayParam::Describe(Type<PlayParam>& type) {
    type.Constructor<>("()")
        .Field("lifeTime", &PlayParam::lifeTime)
        .Field("trailDeltaTime", &PlayParam::trailDeltaTime)
        .Field("bind", &PlayParam::bind);
}

void ActorTrail::Describe(Type<ActorTrail>& type) {
    type.Base<VFXEffectBase>()
        .Field("m_tag", &ActorTrail::m_tag)
        .Method("Play(param, ippParams)",
                [](ActorTrail& self, PlayParam param, const TrailContext::InterpolaterParam& ippParams) {
                    self.Play(param, ippParams);
                })
        .Method("OnTrailStop(context)", &ActorTrail::OnTrailStop);
}

void ActorTrail::Play(PlayParam param, const TrailContext::InterpolaterParam& ippParams,
                      std::shared_ptr<Stocks> stocks) {
    // Comes before the check, so that a call on an inactive object still ends the earlier
    // emission.
    Stop();
    if (!IsOnActiveObject()) return;
    m_param = param;
    m_ippParams = ippParams;
    m_stocks = std::move(stocks);
    m_elapsed = m_nextEmission = 0;
    // Either handle may be empty, as `EmitCopy` skips incomplete pairs.
    m_tracked.assign({{GetComponent<MeshRenderer>(), GetComponent<MeshSource>()}});
    if (const auto* further = GetComponent<TinterTargets>()) further->GatherMeshRenderers(m_tracked);
    // Has to precede `Emit`, whose loop runs only while the emission does. It also notes the
    // frame, so the late hook does not emit a second time in this one.
    m_emission.Start();
    Emit();
}

void ActorTrail::OnTrailStop(std::shared_ptr<TrailContext> context) {
    std::erase(m_workingList, context);
    ReturnToPool(std::move(context));
}

void ActorTrail::Stop() {
    EndEmission();
    Pause(false);
}

void ActorTrail::Pause(bool pause) {
    // The flag also holds back `DoUpdate`, so the emission's time stands still during a pause.
    m_paused = pause;
    for (const auto& copy : m_workingList) copy->Pause(pause);
}

void ActorTrail::DoUpdate(bool late, float) {
    if (late && m_emission.IsDue()) Emit();
}

void ActorTrail::UpdateTimeScale() {
    for (const auto& copy : m_workingList) copy->SetTimeScale(m_timeScale);
}

void ActorTrail::OnDisable() {
    VFXEffectBase::OnDisable();
    // The emission outlasts the disabling of this component alone, but not that of its object.
    if (!IsOnActiveObject()) EndEmission();
}

void ActorTrail::OnDestroy() {
    VFXEffectBase::OnDestroy();
    // Nobody could get the copies that are left behind moving again.
    Stop();
    SetTimeScale(1);
    // The pool's active list still holds the copies, so they play on and return to it without this
    // trail.
    m_workingList.clear();
}

void ActorTrail::Emit() {
    if (m_param.lifeTime != 0 && !(m_elapsed < m_param.lifeTime)) return EndEmission();
    m_elapsed += Time::DeltaTime() * m_timeScale;
    // The interval counts from the actual emission, and missed ones are not made up for. With an
    // interval of 0.1 and frames of 0.04 at scale 1, the first call emits at 0.04 and sets the
    // next to 0.14; 0.08 and 0.12 return here, and 0.16 emits and sets 0.26.
    if (m_elapsed < m_nextEmission) return;
    m_nextEmission = m_elapsed + m_param.trailDeltaTime;
    // By index, as activating a copy may run scripts.
    for (std::size_t i = 0; i < m_tracked.size() && m_emission.IsRunning(); ++i) EmitCopy(m_tracked[i]);
}

void ActorTrail::EmitCopy(TinterTargets::MeshPair tracked) {
    if (!m_ippParams.IsValid() || !tracked.renderer || !tracked.filter) return;
    Transform* parent = m_param.bind ? &tracked.renderer->GetTransform() : nullptr;
    const auto copy = ActorTrailPool::Instance().Aquire(tracked.renderer.Get(), tracked.filter.Get(), parent);
    if (!copy) return;
    std::erase_if(m_workingList, [](const auto& working) { return !working->Exists(); });
    m_workingList.push_back(copy);
    copy->m_trail = this;
    // Made once for each copy and kept for later loans, as it finds the current trail through
    // `m_trail`. It holds the copy weakly, because the copy owns it and a shared pointer would
    // keep both alive for good.
    if (!copy->m_onTrailStop)
        copy->m_onTrailStop = [weak = copy->weak_from_this()] {
            // The copy may well outlive the actor.
            const auto done = weak.lock();
            if (done) done->m_trail ? done->m_trail->OnTrailStop(done) : ReturnToPool(done);
        };
    copy->Play(m_ippParams, copy->m_onTrailStop, m_stocks.get());
}

void ActorTrail::EndEmission() {
    m_emission.Stop();
    m_stocks = nullptr;
}

void ActorTrailProxy::Describe(Type<ActorTrailProxy>& type) {
    type.Base<VFXEffectBase>()
        .Field("m_lifeTime", &ActorTrailProxy::m_lifeTime)
        .Field("m_trailDeltaTime", &ActorTrailProxy::m_trailDeltaTime)
        .Field("m_bind", &ActorTrailProxy::m_bind)
        .Field("m_tag", &ActorTrailProxy::m_tag)
        .Field("m_ippParams", &ActorTrailProxy::m_ippParams)
        .Property("m_trail", &ActorTrailProxy::m_driven);
}

void ActorTrailProxy::Restart(IEffectContext* point) {
    if (ChangePoint(point)) m_driven = point ? point->GetTrail(m_tag) : nullptr;
    if (!m_driven) return;
    m_driven->Play({m_lifeTime, m_trailDeltaTime, m_bind}, m_ippParams, m_stocks);
    // Comes after `Play`, so that the time scale also reaches the copies just emitted.
    TakeOver();
}

} // namespace VEXA::VFX
