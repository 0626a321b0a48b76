/*
 * Runs one effect instance through start, optional delay, play, stop and return to the pool.
 * Reactivate leads to DoStart, at once or through StepDelay; OnFrame counts the lifetime down and
 * ends it with StopImpl, while the graceful stop of a root passes through StepTail. Calls into the
 * parts can run scripts that start, stop or destroy this very hub, so the longer paths remember
 * m_requestCount and give up once it has changed. Nested hubs receive the same calls recursively,
 * but keep their own delay and duration.
 */
#include "render/vfx/VFXEffectHub.h"

#include "core/time/Timer.h"
#include "engine/animation/clips/Animator.h"
#include "engine/animation/clips/ClipPlayer.h"
#include "engine/base/types/Type.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/particles/ParticleRenderer.h"
#include "render/pipeline/ShaderID.h"
#include "render/vfx/VFXManager.h"
#include "render/vfx/components/IEffectContext.h"
#include "render/vfx/components/VFXEffectBase.h"

namespace VEXA::VFX {

using namespace Engine;
using Render::ShaderID;
using Utility::Timer;

namespace {

// Negative, so that OnFrame skips the countdown.
constexpr float NoLifeTime = -1;
const PropertyId FresnelKeyword = "_ENABLEFRESNEL_ON";

/// None unless it has a side to cull.
Material* CullingMaterialOf(Renderer* renderer) {
    // The shared material is asked first, so that OwnMaterial is called just for renderers whose
    // material has the property.
    const Material* shared = renderer ? renderer->SharedMaterial() : nullptr;
    return shared && shared->HasProperty(ShaderID::Cull) ? renderer->OwnMaterial() : nullptr;
}

// Its own inverse: a second swap restores the first mode. A material that culls nothing stays as
// it is.
void SwapCulling(Material& material) {
    const auto mode = static_cast<CullMode>(ToInt(material.GetFloat(ShaderID::Cull)));
    if (mode == CullMode::None) return;
    material.SetFloat(ShaderID::Cull, static_cast<float>(mode == CullMode::Back ? CullMode::Front : CullMode::Back));
}

} // namespace

ENGINE_REGISTER(VFXEffectHub);

void VFXEffectHub::Describe(Type<VFXEffectHub>& type) {
    using Self = VFXEffectHub;
    using WithValues = void (Self::*)(Vector3, Vector3, Vector3, Transform*, bool, bool, EffectTag);
    type.Base<DelegatedBehaviour>()
        .Field("m_alwaysUpdate", &Self::m_alwaysUpdate)
        .Field("m_instantStop", &Self::m_instantStop)
        .Field("m_flipCull", &Self::m_flipCull)
        .Field("m_canvasMode", &Self::m_canvasMode)
        .Field("m_ignoreTimeScale", &Self::m_ignoreTimeScale)
        .Field("m_overrideDuration", &Self::m_overrideDuration)
        .Field("m_duration", &Self::m_duration)
        .Field("m_maxParticleLifetime", &Self::m_maxParticleLifetime)
        .Field("m_isRoot", &Self::m_isRoot)
        .Field("m_delay", &Self::m_delay)
        .Field("m_vfxEffects", &Self::m_vfxEffects)
        .Field("m_particles", &Self::m_particles)
        .Field("m_animations", &Self::m_animations)
        .Field("m_animators", &Self::m_animators)
        .Field("m_renderers", &Self::m_renderers)
        .Field("m_subEffectHubs", &Self::m_subEffectHubs)
        .Property("OnStopComplete", &Self::OnStopComplete)
        .Property("hubName", &Self::hubName)
        .Property("IsRoot", &Self::IsRoot)
        .Property("Duration", &Self::Duration)
        .Property("MaxParticleLifetime", &Self::MaxParticleLifetime)
        .Property("Param", &Self::Param)
        .Method("Reactivate(localPosition, localRotation, localScale, target, bind, dontStop, tag)",
                WithValues(&Self::Reactivate))
        .Method("Reactivate()", [](Self& self) { self.Reactivate(); })
        .Method("Stop(immediate = false, disableSelf = false)", &Self::Stop)
        .Method("StopImpl(immediate, disableSelf)", &Self::StopImpl)
        .Method("Pause(pause)", &Self::Pause)
        .Method("SetTimeScale(timeScale)", &Self::SetTimeScale)
        .Method("DisableSelf()", &Self::DisableSelf)
        .Method("DelayStart()", &Self::DelayStart)
        .Method("DoStart()", &Self::DoStart)
        .Method("EnableVisualElements()", &Self::EnableVisualElements)
        .Method("DisableVisualElements(immediate)", &Self::DisableVisualElements)
        .Method("FlippableMaterials()", &Self::FlippableMaterials);
}

// By index, as a part may run scripts.
template <class Part, class Work>
void VFXEffectHub::ForEach(const Parts<Part>& parts, Work work) {
    // A start or stop made by one of the parts changes the count, and the rest of the list is then
    // left to that newer request.
    const std::uint32_t request = m_requestCount;
    for (std::size_t i = 0; i < parts.size() && IsAlive() && m_requestCount == request; ++i)
        if (Part* part = parts[i].Get()) work(*part);
}

// Only those that really lie below, so that no list can lead back to this hub.
template <class Work>
void VFXEffectHub::ForEachNested(Work work) {
    ForEach(m_subEffectHubs, [&](VFXEffectHub& nested) {
        // The test begins at the parent, so this hub, or another on the same object, fails it and
        // the recursion ends.
        const Transform* parent = nested.GetTransform().Parent();
        if (parent && parent->IsWithin(GetTransform())) work(nested);
    });
}

template <class Work>
void VFXEffectHub::ForEachFlippable(Work work) {
    ForEach(m_renderers, [&](Renderer& renderer) {
        Material* material = CullingMaterialOf(&renderer);
        if (material && !material->IsKeywordEnabled(FresnelKeyword)) work(*material);
    });
    // Emitters count just when they scale with the hierarchy, and for them the keyword is not
    // looked at.
    ForEach(m_particles, [&](ParticleEmitter& emitter) {
        if (emitter.scaling != ParticleEmitter::Scaling::Hierarchy) return;
        if (Material* material = CullingMaterialOf(emitter.GetComponent<ParticleRenderer>())) work(*material);
    });
}

void VFXEffectHub::Reactivate(Vector3 localPosition, Vector3 localRotation, Vector3 localScale, Transform* target,
                              bool bind, bool dontStop, EffectTag tag) {
    // Raised before anything else, so that a stop or a loop over parts that is still running
    // further up the call stack sees itself overtaken.
    const std::uint32_t request = ++m_requestCount;
    m_param->localPosition = localPosition;
    m_param->localRotation = localRotation;
    m_param->localScale = localScale;
    m_param->target = target;
    m_param->bind = bind;
    m_param->dontStop = dontStop;
    m_param->tag = tag;

    // The steps of the previous play must end here, or an old tail would deactivate the instance
    // in the middle of the new one.
    m_delaySteps.Stop();
    m_tailSteps.Stop();
    CancelDisableObject();
    m_lifeTime = NoLifeTime;
    SetPaused(false);
    if (m_timeScale != 1) SetTimeScale(1);
    if (IsAlive()) GetSceneObject().SetActive(true);
    // Activating the object can run scripts; if one of them started or stopped the hub, that
    // request has already done its own work.
    if (!IsAlive() || m_requestCount != request) return;

    // A delay of 0 or less starts within this call. Otherwise the parts are switched off until the
    // delay has passed.
    if (!(m_delay > 0)) return DoStart();
    DisableVisualElements(false);
    if (IsOnActiveObject()) DelayStart();
}

void VFXEffectHub::StopImpl(bool immediate, bool disableSelf) {
    const std::uint32_t request = ++m_requestCount;
    const auto isOvertaken = [&] { return !IsAlive() || m_requestCount != request; };
    // The tail needs frames, and OnDisable drops it on an inactive object, so there a stop cannot
    // be graceful.
    const bool stopNow = immediate || !IsOnActiveObject();
    m_delaySteps.Stop();
    // Must come before the parts are switched off: ending a pause enables the animators again, and
    // in the reverse order they would stay enabled after the stop.
    SetPaused(false);
    DisableVisualElements(stopNow);
    // Immediacy is not passed down; each nested hub decides by its own m_instantStop and by
    // whether its object is active.
    ForEachNested([=](VFXEffectHub& nested) { nested.Stop(false, disableSelf); });
    if (isOvertaken()) return;

    // StepTail takes over the deactivation and the return to the pool.
    if (m_isRoot && !stopNow) return StartTail();
    if (m_isRoot || disableSelf) DisableSelf();
    if (isOvertaken()) return;
    if (m_isRoot) ReturnToPool();
    // Comes last, when a root has already been handed back, so the callback may start a play that
    // receives this same instance.
    if (stopNow && OnStopComplete) OnStopComplete(this);
}

void VFXEffectHub::Pause(bool pause) {
    if (!m_alwaysUpdate) {
        if (m_paused == pause) return;
        SetPaused(pause);
    }
    ForEachNested([pause](VFXEffectHub& nested) { nested.Pause(pause); });
}

void VFXEffectHub::SetTimeScale(float timeScale) {
    // Scales the delay and the lifetime too, but not the tail. Nested hubs are given the same
    // value, not a product with their own.
    m_timeScale = timeScale;
    ForEach(m_vfxEffects, [=](VFXEffectBase& effect) { effect.SetTimeScale(timeScale); });
    ForEach(m_particles, [=](ParticleEmitter& emitter) { emitter.simulationSpeed = timeScale; });
    ForEach(m_animations, [=](ClipPlayer& player) { player.speed = timeScale; });
    ForEach(m_animators, [=](Animator& animator) { animator.speed = timeScale; });
    ForEachNested([=](VFXEffectHub& nested) { nested.SetTimeScale(timeScale); });
}

void VFXEffectHub::DisableSelf() {
    GetSceneObject().SetActive(false);
}

void VFXEffectHub::DelayStart() {
    m_eplased = 0;
    // Keeps OnFrame from counting a lifetime left over from the previous play while the delay
    // runs.
    m_lifeTime = NoLifeTime;
    m_delaySteps.Start();
    // The first step is made right away. With a delay of 0.05 and frames of 0.02 the sum goes
    // 0.02, 0.04, 0.06, and the third step starts the effect.
    StepDelay();
}

void VFXEffectHub::DoStart() {
    const bool stopsItself = !m_param->dontStop && m_duration > 0;
    // A duration of 2 with a particle lifetime of 0.5 gives 2.5, or just 2 with m_instantStop.
    m_lifeTime = stopsItself ? m_duration + (m_instantStop ? 0 : m_maxParticleLifetime) : NoLifeTime;
    EnableVisualElements();
    ForEachNested([this](VFXEffectHub& nested) { nested.ReactivateLike(*m_param); });
}

void VFXEffectHub::EnableVisualElements() {
    // The scale may have been changed during the delay; that sped up or slowed down the wait, but
    // does not carry over into the play.
    if (m_timeScale != 1) SetTimeScale(1);
    ForEach(m_renderers, [](Renderer& renderer) { renderer.SetEnabled(true); });

    const Transform* target = m_param->target.Get();
    // Kept as a handle, because restarting one part may destroy the context before the next part
    // asks for it.
    const Handle<IEffectContext> context =
        target ? target->GetSceneObject().GetComponentInChildren<IEffectContext>() : nullptr;
    ForEach(m_vfxEffects, [context](VFXEffectBase& effect) {
        if (effect.IsActiveAndEnabled()) effect.Restart(context.Get());
    });
    ForEach(m_particles, [](ParticleEmitter& emitter) {
        emitter.SetCycleTime(0);
        emitter.Play();
    });
    ForEach(m_animations, [](ClipPlayer& player) {
        if (player.IsActiveAndEnabled()) player.PlayClip();
    });
    ForEach(m_animators, [](Animator& animator) {
        // Tests the object and not the animator, which an earlier stop has left disabled. Enabling
        // it may run scripts, hence the second test before the replay.
        if (!animator.IsOnActiveObject()) return;
        animator.SetEnabled(true);
        if (animator.IsAlive()) animator.Replay();
    });
}

// The flag reaches just the emitters; the other parts are switched off in the same way by both
// kinds of stop.
void VFXEffectHub::DisableVisualElements(bool immediate) {
    ForEach(m_renderers, [](Renderer& renderer) { renderer.SetEnabled(false); });
    ForEach(m_vfxEffects, [](VFXEffectBase& effect) { effect.Stop(); });
    ForEach(m_particles, [=](ParticleEmitter& emitter) { emitter.Stop(immediate); });
    ForEach(m_animations, [](ClipPlayer& player) { player.Stop(); });
    ForEach(m_animators, [](Animator& animator) { animator.SetEnabled(false); });
}

std::vector<Material*> VFXEffectHub::FlippableMaterials() {
    std::vector<Material*> materials;
    ForEachFlippable([&](Material& material) { materials.push_back(&material); });
    return materials;
}

void VFXEffectHub::OnCreate() {
    DelegatedBehaviour::OnCreate();
    // A name that is already set is kept, so whether this runs before or after EffectGroup::Spawn
    // names the clone, the pool's name wins.
    if (hubName.empty()) hubName = Name();
}

void VFXEffectHub::OnDisable() {
    DelegatedBehaviour::OnDisable();
    // Disabling the component alone leaves the steps as they are. When the object goes inactive a
    // pending tail is dropped, and EffectGroup::CheckInactive can take the instance back if it was
    // itself deactivated.
    if (IsOnActiveObject()) return;
    m_delaySteps.Stop();
    m_tailSteps.Stop();
}

void VFXEffectHub::OnDestroy() {
    DelegatedBehaviour::OnDestroy();
    // Lets go of whatever the callback holds.
    OnStopComplete = nullptr;
}

void VFXEffectHub::OnFrame() {
    // Mirroring is followed during a pause as well; the lifetime is not counted then.
    if (m_flipCull) FollowMirroring();
    if (!m_paused && m_lifeTime >= 0) CountDownLifeTime();
}

void VFXEffectHub::OnLateFrame() {
    if (m_delaySteps.IsDue()) StepDelay();
    if (m_tailSteps.IsDue()) StepTail();
}

void VFXEffectHub::ReactivateLike(const EffectPlayParam& param) {
    Reactivate(param.localPosition, param.localRotation, param.localScale, param.target.Get(), param.bind,
               param.dontStop, param.tag);
}

// A start and a stop end a pause through this too, or the parts would carry it into the next play.
void VFXEffectHub::SetPaused(bool paused) {
    // Without a change nothing is touched, so a start or stop of a hub that is not paused does not
    // enable its animators here.
    if (std::exchange(m_paused, paused) == paused) return;
    ForEach(m_particles, [=](ParticleEmitter& emitter) {
        if (emitter.IsPaused() != paused) paused ? emitter.Pause() : emitter.Play();
    });
    ForEach(m_animations, [=](ClipPlayer& player) { player.SetEnabled(!paused); });
    ForEach(m_animators, [=](Animator& animator) { animator.SetEnabled(!paused); });
    ForEach(m_vfxEffects, [=](VFXEffectBase& effect) { effect.Pause(paused); });
}

void VFXEffectHub::StepDelay() {
    if (!m_paused) m_eplased += Timer::deltaTime() * m_timeScale;
    if (m_eplased < m_delay) return;
    m_delaySteps.Stop();
    DoStart();
}

void VFXEffectHub::StartTail() {
    CancelDisableObject();
    m_tailElapsed = 0;
    m_tailSteps.Start();
    StepTail();
}

void VFXEffectHub::StepTail() {
    // Tested before adding, and counted in unscaled time even during a pause. A tail of 0.05 with
    // frames of 0.02 reaches 0.06 on the third step and ends on the fourth; with 0 or less, the
    // step made by StartTail ends it at once.
    if (m_tailElapsed < m_maxParticleLifetime) {
        m_tailElapsed += Timer::deltaTime();
        return;
    }
    m_tailSteps.Stop();
    // If deactivating the object leads to a new start, returning the instance now would take it
    // away from that play.
    const std::uint32_t request = m_requestCount;
    DisableSelf();
    if (IsAlive() && m_requestCount == request) ReturnToPool();
}

void VFXEffectHub::ReturnToPool() {
    if (const auto manager = VFXManager::Instance()) manager->RecycleFromGroup(this);
}

void VFXEffectHub::FollowMirroring() {
    const int sign = ToInt(glm::sign(GetTransform().WorldScale().x));
    // Going from 1 to -1 gives a product of -1 and swaps; staying at -1 gives 1 and does not. A
    // restart does not reset m_lastSign, as the materials keep their swapped culling too.
    if (std::exchange(m_lastSign, sign) * sign < 0) ForEachFlippable(SwapCulling);
}

void VFXEffectHub::CountDownLifeTime() {
    m_lifeTime -= Timer::deltaTime() * m_timeScale;
    if (m_lifeTime >= 0) return;
    // StopImpl raises the count by exactly one, so any other value afterwards means a newer start
    // or stop.
    const std::uint32_t stop = m_requestCount + 1;
    // With these arguments a nested hub is stopped but stays active, so it is deactivated
    // separately below.
    StopImpl(true, false);
    // The callback may have started the next play on this very instance.
    if (IsAlive() && m_requestCount == stop) DisableSelf();
}

} // namespace VEXA::VFX
