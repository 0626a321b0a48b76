#pragma once

#include "render/vfx/components/EffectProxy.h"
#include "render/vfx/motion/TrailContext.h"
#include "render/vfx/tinters/TinterTargets.h"

namespace VEXA::VFX {

/// Leaves after-images of the mesh on its object, and of those that a `TinterTargets` beside it lists. The emission
/// goes by the engine's time, and the copies' animations by the game clock.
class ActorTrail final : public VFXEffectBase {
public:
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
    void Play(PlayParam param, const TrailContext::InterpolaterParam& ippParams);

    /// Hands a copy back to the pool.
    void OnTrailStop(std::shared_ptr<TrailContext> context);

    /// Ends the emission and a pause; the copies that are out play to their end.
    void Stop() override;
    void Pause(bool pause) override;
    void UpdateTimeScale() override;

    static void Describe(Engine::Type<ActorTrail>& type);

    /// Its name on an actor.
    std::optional<std::string> m_tag;

private:
    void OnDestroy() override;

    FrameRoutine Emit(PlayParam param, TrailContext::InterpolaterParam ippParams);
    void EmitCopy(TinterTargets::MeshPair tracked, bool bind, const TrailContext::InterpolaterParam& ippParams);

    std::vector<std::shared_ptr<TrailContext>> m_workingList;
    FrameRoutine m_emission;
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
};

} // namespace VEXA::VFX
