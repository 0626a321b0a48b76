#include "render/vfx/motion/ActorTrail.h"

#include "engine/base/Time.h"
#include "render/vfx/components/IEffectContext.h"
#include "render/vfx/motion/ActorTrailPool.h"

namespace VEXA::VFX {

using namespace Engine;

namespace {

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
        .Method("Play(param, ippParams)", &ActorTrail::Play)
        .Method("OnTrailStop(context)", &ActorTrail::OnTrailStop);
}

void ActorTrail::Play(PlayParam param, const TrailContext::InterpolaterParam& ippParams) {
    Stop();
    if (!IsOnActiveObject()) return;
    m_emission = Emit(param, ippParams);
    StartRoutine(m_emission);
}

void ActorTrail::OnTrailStop(std::shared_ptr<TrailContext> context) {
    std::erase(m_workingList, context);
    ReturnToPool(std::move(context));
}

void ActorTrail::Stop() {
    std::exchange(m_emission, {}).Stop();
    Pause(false);
}

void ActorTrail::Pause(bool pause) {
    m_paused = pause;
    for (const auto& copy : m_workingList) copy->Pause(pause);
}

void ActorTrail::UpdateTimeScale() {
    for (const auto& copy : m_workingList) copy->SetTimeScale(m_timeScale);
}

void ActorTrail::OnDestroy() {
    VFXEffectBase::OnDestroy();
    // Nobody could get the copies that are left behind moving again.
    Stop();
    SetTimeScale(1);
    m_workingList.clear();
}

FrameRoutine ActorTrail::Emit(PlayParam param, TrailContext::InterpolaterParam ippParams) {
    std::vector<TinterTargets::MeshPair> tracked{{GetComponent<MeshRenderer>(), GetComponent<MeshSource>()}};
    if (const auto* further = GetComponent<TinterTargets>()) further->GatherMeshRenderers(tracked);

    for (float elapsed = 0, next = 0; param.lifeTime == 0 || elapsed < param.lifeTime;) {
        if (!m_paused) elapsed += Time::DeltaTime() * m_timeScale;
        if (!m_paused && next <= elapsed) {
            next = elapsed + param.trailDeltaTime;
            for (const auto& pair : tracked) EmitCopy(pair, param.bind, ippParams);
        }
        co_await Wait::NextFrame();
    }
}

void ActorTrail::EmitCopy(TinterTargets::MeshPair tracked, bool bind,
                          const TrailContext::InterpolaterParam& ippParams) {
    if (!ippParams.IsValid() || !tracked.renderer || !tracked.filter) return;
    Transform* parent = bind ? &tracked.renderer->GetTransform() : nullptr;
    const auto copy = ActorTrailPool::Instance().Aquire(tracked.renderer.Get(), tracked.filter.Get(), parent);
    if (!copy) return;
    std::erase_if(m_workingList, [](const auto& working) { return !working->Exists(); });
    m_workingList.push_back(copy);
    // The copy may well outlive the actor.
    copy->Play(ippParams, [trail = Handle<ActorTrail>(this), weak = copy->weak_from_this()] {
        trail ? trail->OnTrailStop(weak.lock()) : ReturnToPool(weak.lock());
    });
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
    m_driven->Play({m_lifeTime, m_trailDeltaTime, m_bind}, m_ippParams);
    TakeOver();
}

} // namespace VEXA::VFX
