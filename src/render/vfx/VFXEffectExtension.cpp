/*
 * Registers the component, its one field and the names of its options with the type system;
 * nothing here acts on the chosen option.
 */
#include "render/vfx/VFXEffectExtension.h"

#include "engine/base/types/Type.h"

using namespace Engine;

ENGINE_REGISTER_ENUM(VFXEffectExtension::Option, BeforeTargetActor, AfterTargetActor, MidEffectBack, MidEffectFront,
                     NearEffect, FarFullScreenEffect, NearFullScreenEffect);
ENGINE_REGISTER(VFXEffectExtension);

void VFXEffectExtension::Describe(Type<VFXEffectExtension>& type) {
    type.Base<Component>().Field("m_option", &VFXEffectExtension::m_option);
}
