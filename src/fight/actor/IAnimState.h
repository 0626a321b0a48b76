#pragma once

#include "engine/scene/Component.h"

namespace VEXA::GamePlay {

/// An animation that is playing, as actors' views and the scripts see it.
class IAnimState : public Engine::Component {
public:
    /// In seconds, and as a share of the length.
    virtual float time() const = 0;
    virtual float normalizedTime() const = 0;

    virtual float speed() const = 0;
    virtual void SetSpeed(float speed) = 0;

    static void Describe(Engine::Type<IAnimState>& type);
};

} // namespace VEXA::GamePlay
