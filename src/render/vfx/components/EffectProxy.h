#pragma once

#include "render/vfx/components/VFXEffectBase.h"

namespace VEXA::VFX {

/// The base of a component in an effect that plays its values on a component of the actor. That one obeys only the
/// proxy that started it last, so an older effect cannot disturb a newer one.
template <class Driven>
class EffectProxy : public VFXEffectBase {
public:
    void Stop() final {
        if (IsOwner()) m_driven->Stop();
    }
    void Pause(bool pause) final {
        if (IsOwner()) m_driven->Pause(pause);
    }
    void UpdateTimeScale() final {
        if (IsOwner()) m_driven->SetTimeScale(m_timeScale);
    }

protected:
    /// Follows each play on the driven component, which so also loses the time scale of its last owner.
    void TakeOver() {
        if (!m_driven) return;
        m_driven->SetUserData(this);
        UpdateTimeScale();
    }

    /// The one found last.
    Engine::Handle<Driven> m_driven;

private:
    bool IsOwner() const { return m_driven && m_driven->template GetUserData<VFXEffectBase>() == this; }
};

} // namespace VEXA::VFX
