#pragma once

#include "core/component/DelegatedBehaviour.h"
#include "render/vfx/VFXEffectHub.h"

/// Something that a monster has dropped, shown by an effect that follows it.
class DropItem final : public VEXA::Utility::DelegatedBehaviour {
public:
    /// Takes the place of the effect that it shows now.
    void PlayEffect(std::string effectName, bool loop);

    /// The effect fades out where it is, and returns to its pool whatever becomes of the item.
    void StopEffect();

    static void Describe(Engine::Type<DropItem>& type);

private:
    VEXA::VFX::EffectLease effect;
};
