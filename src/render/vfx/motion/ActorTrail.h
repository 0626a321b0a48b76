#pragma once

#include "render/vfx/components/EffectProxy.h"
#include "render/vfx/components/FrameSteps.h"
#include "render/vfx/motion/TrailContext.h"
#include "render/vfx/tinters/TinterTargets.h"

namespace VEXA::VFX {

/// Leaves after-images of the mesh on its object, and of those that a `TinterTargets` beside it lists. The emission
/// goes by the engine's time, and the copies' animations by the game clock.
class ActorTrail final : public VFXEffectBase {
public:
    using Stocks = TrailContext::InterpolaterType::Stocks;

    struct PlayParam {
        static void Describe(Engine::Type<PlayParam>& type);

        /// Seconds of emission; 0 means until it is stopped.
        float lifeTime = 0;

        /// Seconds from one emission to the next.
        float trailDeltaTime = 0;

        /// The copies follow the tracked renderers.
        bool bind = false;
    };

    /// Emits the first copies at once. Those of an earlier play finish as they would have.
    void Play(PlayParam param, const TrailContext::InterpolaterParam& ippParams,
              std::shared_ptr<Stocks> stocks = nullptr);

    /// Hands a copy back to the pool.
    void OnTrailStop(std::shared_ptr<TrailContext> context);

    /// Ends the emission and a pause; the copies that are out play to their end.
    void Stop() override;
    void Pause(bool pause) override;
    void DoUpdate(bool late, float deltaTime) override;
    void UpdateTimeScale() override;

    static void Describe(Engine::Type<ActorTrail>& type);

    /// Its name on an actor.
    std::optional<std::string> m_tag;

private:
    void OnDisable() override;
    void OnDestroy() override;

    void Emit();
    void EmitCopy(TinterTargets::MeshPair tracked);
    void EndEmission();

    std::vector<std::shared_ptr<TrailContext>> m_workingList;

    // Of the running emission.
    FrameSteps m_emission;
    PlayParam m_param;
    TrailContext::InterpolaterParam m_ippParams;
    std::shared_ptr<Stocks> m_stocks;
    std::vector<TinterTargets::MeshPair> m_tracked;
    float m_elapsed = 0;
    float m_nextEmission = 0;
};

/// Plays its values on the actor's trail of the same tag.
class ActorTrailProxy final : public EffectProxy<ActorTrail> {
public:
    float Duration() const override { return m_lifeTime; }
    void Restart(IEffectContext* point) override;

    static void Describe(Engine::Type<ActorTrailProxy>& type);

    float m_lifeTime = 0;
    float m_trailDeltaTime = 0.1f;
    bool m_bind = false;
    std::optional<std::string> m_tag;
    TrailContext::InterpolaterParam m_ippParams;

private:
    std::shared_ptr<ActorTrail::Stocks> m_stocks = std::make_shared<ActorTrail::Stocks>();
};

} // namespace VEXA::VFX
