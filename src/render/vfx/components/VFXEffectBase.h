#pragma once

#include "core/component/DelegatedBehaviour.h"

namespace VEXA::VFX {

class IEffectContext;

/// The base of the parts of an effect that its hub starts, stops, pauses and scales.
class VFXEffectBase : public Utility::DelegatedBehaviour {
public:
    virtual float Duration() const { return 0; }

    /// `point` belongs to the actor on which the effect plays, if there is one.
    virtual void Restart(IEffectContext* /*point*/) {}
    virtual void Stop() {}
    virtual void Pause(bool /*pause*/) {}

    /// Twice a frame with the game clock's delta, unless `m_paused`: among the per-frame hooks, and the late ones.
    virtual void DoUpdate(bool /*late*/, float /*deltaTime*/) {}

    /// Lets go of what was kept for replays. Destruction does so too.
    virtual void Kill() {}

    /// Applies `m_timeScale`.
    virtual void UpdateTimeScale() {}
    void SetTimeScale(float timeScale);

    /// The mark of the proxy that drives this component now.
    void SetUserData(Engine::Value userData) { m_userData = std::move(userData); }

    template <class T>
    T* GetUserData() const {
        return m_userData.Instance<T>();
    }

    static void Describe(Engine::Type<VFXEffectBase>& type);

    /// It restarts, without a context, whenever it is enabled.
    bool m_autoPlay = false;

protected:
    void OnEnable() override;
    void OnDestroy() override;

    /// Remembers the context of this start. True when it is not that of the last; one that has been destroyed since
    /// counts as none.
    bool ChangePoint(IEffectContext* point);

    float m_timeScale = 1;
    bool m_paused = false;

private:
    void OnFrame() override;
    void OnLateFrame() override;

    Engine::Handle<IEffectContext> m_prevPoint;
    Engine::Value m_userData;
};

/// The base of the components that animate nothing themselves.
class VFXEffectLite : public VFXEffectBase {
public:
    static void Describe(Engine::Type<VFXEffectLite>& type);
};

} // namespace VEXA::VFX
