#pragma once

#include "core/component/DelegatedBehaviour.h"
#include "render/vfx/EffectPlayParam.h"
#include "render/vfx/components/FrameSteps.h"

namespace Engine {
class Animator;
class ClipPlayer;
class Material;
class ParticleEmitter;
class Renderer;
} // namespace Engine

namespace VEXA::VFX {

class VFXEffectBase;

/// The root of an effect instance, or of an effect nested in one. It owns the timing, and starts, stops, pauses and
/// scales the parts that its template lists; it gathers none by itself.
class VFXEffectHub final : public Utility::DelegatedBehaviour {
public:
    /// Starts the effect anew where it is, at time scale 1, whatever it was doing. `EffectPlayParam` explains the
    /// values; the second takes those of the last play.
    void Reactivate(Engine::Vector3 localPosition, Engine::Vector3 localRotation, Engine::Vector3 localScale,
                    Engine::Transform* target, bool bind, bool dontStop, EffectTag tag);
    void Reactivate() { ReactivateLike(*m_param); }

    /// `StopImpl`, with what the hub's own settings add to the two.
    void Stop(bool immediate, bool disableSelf) { StopImpl(immediate || m_instantStop, disableSelf || m_isRoot); }

    /// A root is deactivated and returns to its pool: now if the stop is immediate or its object inactive, and else
    /// when its particles have had their time. A nested hub is deactivated only with `disableSelf`.
    void StopImpl(bool immediate, bool disableSelf);

    /// With `m_alwaysUpdate`, only the nested hubs hear of it.
    void Pause(bool pause);
    void SetTimeScale(float timeScale);
    void DisableSelf();

    // The steps of a start and of a stop.
    void DelayStart();
    void DoStart();
    void EnableVisualElements();
    void DisableVisualElements(bool immediate);

    /// The renderers' own materials whose culling is swapped when the instance is mirrored.
    std::vector<Engine::Material*> FlippableMaterials();

    bool IsRoot() const { return m_isRoot; }
    float Duration() const { return m_duration; }
    float MaxParticleLifetime() const { return m_maxParticleLifetime; }

    /// The hub's own copy of the values of the current play, without the name. Never none.
    const std::shared_ptr<EffectPlayParam>& Param() const { return m_param; }

    static void Describe(Engine::Type<VFXEffectHub>& type);

    /// Follows a stop that takes effect at once, the end of the duration included, and never a graceful one.
    Engine::Callable<void(VFXEffectHub*)> OnStopComplete;

    /// The name of its pool.
    std::string hubName;

private:
    friend class EffectGroup;
    friend class EffectLease;

    template <class Part>
    using Parts = std::vector<Engine::Handle<Part>>;

    void OnCreate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnFrame() override;
    void OnLateFrame() override;

    template <class Part, class Work>
    void ForEach(const Parts<Part>& parts, Work work);
    template <class Work>
    void ForEachNested(Work work);
    template <class Work>
    void ForEachFlippable(Work work);

    void ReactivateLike(const EffectPlayParam& param);
    void SetPaused(bool paused);
    void StepDelay();
    void StartTail();
    void StepTail();
    void ReturnToPool();
    void FollowMirroring();
    void CountDownLifeTime();

    bool m_alwaysUpdate = true;

    /// Every stop is immediate, and the lifetime has no tail.
    bool m_instantStop = false;
    bool m_flipCull = true;

    // Kept for the templates that set them; they have no effect.
    bool m_canvasMode = false;
    bool m_ignoreTimeScale = false;
    bool m_overrideDuration = false;

    /// With 0 or less the effect never stops by itself.
    float m_duration = -1;

    /// The tail of a graceful stop, and of the duration. The default shortens the duration by a second.
    float m_maxParticleLifetime = -1;
    bool m_isRoot = false;
    float m_delay = 0;

    Parts<VFXEffectBase> m_vfxEffects;
    Parts<Engine::ParticleEmitter> m_particles;
    Parts<Engine::ClipPlayer> m_animations;
    Parts<Engine::Animator> m_animators;
    Parts<Engine::Renderer> m_renderers;
    Parts<VFXEffectHub> m_subEffectHubs;

    std::shared_ptr<EffectPlayParam> m_param = std::make_shared<EffectPlayParam>();
    float m_eplased = 0;
    bool m_paused = false;
    FrameSteps m_delaySteps;
    FrameSteps m_tailSteps;
    float m_tailElapsed = 0;
    int m_lastSign = 1;
    float m_timeScale = 1;

    /// What is left of it; negative for none.
    float m_lifeTime = 0;

    /// Counts starts and stops, so that one which a callback has overtaken goes no further.
    std::uint32_t m_requestCount = 0;
    std::uint32_t m_returnCount = 0;
};

/// Holds an instance for one play. It reads as none once the instance has returned to its pool, and so never reaches
/// the play of whoever was given the instance next.
class EffectLease {
public:
    EffectLease() = default;
    EffectLease(const VFXEffectHub* hub) : m_hub(hub), m_returnCount(hub ? hub->m_returnCount : 0) {}

    VFXEffectHub* Get() const { return m_hub && m_hub->m_returnCount == m_returnCount ? m_hub.Get() : nullptr; }

private:
    Engine::Handle<VFXEffectHub> m_hub;
    std::uint32_t m_returnCount = 0;
};

} // namespace VEXA::VFX
