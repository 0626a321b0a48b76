#pragma once

#include "engine/scene/Component.h"

/// Beside an effect's hub: tells the fight's sorting hook where the effect is drawn.
class VFXEffectExtension final : public Engine::Component {
public:
    /// The first two go just behind or in front of what the play names; the others are sorting layers.
    enum class Option {
        BeforeTargetActor,
        AfterTargetActor,
        MidEffectBack,
        MidEffectFront,
        NearEffect,
        FarFullScreenEffect,
        NearFullScreenEffect,
    };

    static void Describe(Engine::Type<VFXEffectExtension>& type);

    Option m_option = Option::MidEffectFront;
};
