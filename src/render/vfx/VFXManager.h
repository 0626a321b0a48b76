#pragma once

#include "core/managers/SingletonBehaviour.h"
#include "render/vfx/EffectPlayParam.h"

#include <map>

namespace VEXA::VFX {

class EffectGroup;
class VFXEffectHub;

/// Plays effects by name, each from a pool of its own, and moves every property animation with the game clock.
///
/// An instance returns to its pool by itself when it has stopped, and is then handed to the next who asks; to stop
/// one later, hold it by an `EffectLease`. Idle instances go at a scene change, and all go at a total reset.
class VFXManager final : public Utility::SingletonBehaviour<VFXManager> {
public:
    using SortingHook = Engine::Callable<void(VFXEffectHub*, Layers::SortingLayer, int orderInLayer)>;

    // By name, these give none for an effect that cannot be made. The others place and start an instance that has
    // been acquired from its group. `EffectPlayParam` explains the values.

    VFXEffectHub* PlayEffect(const EffectPlayParam& param);
    void PlayEffect(VFXEffectHub& hub, const EffectPlayParam& param);

    VFXEffectHub* PlayEffectSimple(std::string_view name, Engine::Vector3 localPosition, Engine::Vector3 localRotation,
                                   Engine::Vector3 localScale, Engine::Transform* target, bool bind, bool dontStop,
                                   EffectTag tag, Layers::SortingLayer sortingLayer, int orderInLayer);
    void PlayEffectSimple(VFXEffectHub& hub, Engine::Vector3 localPosition, Engine::Vector3 localRotation,
                          Engine::Vector3 localScale, Engine::Transform* target, bool bind, bool dontStop,
                          EffectTag tag, Layers::SortingLayer sortingLayer, int orderInLayer);

    // These three ignore none.

    /// Unless it is immediate, live particles may finish. Always gives false.
    bool StopEffect(VFXEffectHub* hub, bool immediate);
    void PauseEffect(VFXEffectHub* hub, bool pause);

    /// The instance plays on where it is, and no longer follows its target.
    void UnbindEffect(VFXEffectHub* hub);

    /// Of the instances that are playing with that tag, until each is started again.
    void SetEffectTimeScale(float scale, EffectTag tag);

    /// False when the instance is not out, or its group has gone.
    bool RecycleFromGroup(VFXEffectHub* hub);

    /// Making a group loads its template, so this is also the way to preload an effect.
    std::shared_ptr<EffectGroup> AcquireEffectGroup(std::string_view name, bool autoCreate);
    bool IsEffectGroup(std::string_view name) const { return m_groups.contains(name); }

    /// The parent of every instance that is not bound.
    Engine::Transform* RecycleRoot() const { return m_recycleRoot.Get(); }

    Engine::Task<> InitSingleton() override;
    Engine::Task<> UninitSingleton() override;
    Engine::Task<> ReleaseCache() override;

    static void Describe(Engine::Type<VFXManager>& type);

    /// Hears of every instance when it has been placed and before it starts. Without it, an instance keeps the
    /// sorting of its template.
    SortingHook OnPostProcessEffect;

private:
    using Groups = std::map<std::string, std::shared_ptr<EffectGroup>, std::less<>>;

    void OnLateFrame() override;
    void OnDestroy() override;

    Groups m_groups;
    Engine::Handle<Engine::Transform> m_recycleRoot;
};

} // namespace VEXA::VFX
