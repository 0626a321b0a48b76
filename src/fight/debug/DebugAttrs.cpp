/*
 * Publishes an actor's attributes by name as plain stored numbers; nothing is computed or checked
 * here, so `HpRate`, for one, does not follow from `Hp` and `MaxHp`.
 */
#include "fight/debug/DebugAttrs.h"

#include "engine/base/types/Type.h"

using namespace Engine;

ENGINE_REGISTER(DebugAttrs);

void DebugAttrs::Describe(Type<DebugAttrs>& type) {
    // Each field is listed by hand, so a new attribute needs an entry here as well as its member.
    type.Base<Component>()
        .Field("Stamina", &DebugAttrs::Stamina)
        .Field("Strength", &DebugAttrs::Strength)
        .Field("Intellect", &DebugAttrs::Intellect)
        .Field("DamageRate", &DebugAttrs::DamageRate)
        .Field("HpRate", &DebugAttrs::HpRate)
        .Field("Hp", &DebugAttrs::Hp)
        .Field("MaxHp", &DebugAttrs::MaxHp)
        .Field("BuffResistanceRate", &DebugAttrs::BuffResistanceRate)
        .Field("DamageResistance", &DebugAttrs::DamageResistance)
        .Field("DamageResistanceRate", &DebugAttrs::DamageResistanceRate)
        .Field("CriticalProbability", &DebugAttrs::CriticalProbability)
        .Field("CriticalRate", &DebugAttrs::CriticalRate);
}
