#pragma once

#include "engine/scene/Component.h"

/// An actor's attributes, written by the scripts for a developer to inspect.
class DebugAttrs final : public Engine::Component {
public:
    static void Describe(Engine::Type<DebugAttrs>& type);

    double Stamina = 0;
    double Strength = 0;
    double Intellect = 0;
    double DamageRate = 0;
    double HpRate = 0;
    double Hp = 0;
    double MaxHp = 0;
    double BuffResistanceRate = 0;
    double DamageResistance = 0;
    double DamageResistanceRate = 0;
    double CriticalProbability = 0;
    double CriticalRate = 0;
};
