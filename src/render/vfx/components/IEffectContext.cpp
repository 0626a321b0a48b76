/*
 * Registers the context interface with the type system, on top of `Component`, so that its lookups
 * can be called by name; they are virtual, so such a call reaches the override of the actual
 * context.
 */
#include "render/vfx/components/IEffectContext.h"

#include "engine/base/types/Type.h"
#include "engine/graphics/Renderer.h"
#include "render/vfx/motion/ActorTrail.h"
#include "render/vfx/motion/TransformMotor.h"
#include "render/vfx/tinters/MaterialTinter.h"

namespace VEXA::VFX {

using namespace Engine;

ENGINE_REGISTER(IEffectContext);

void IEffectContext::Describe(Type<IEffectContext>& type) {
    type.Base<Component>()
        .Method("GetTrail(tag)", &IEffectContext::GetTrail)
        .Method("GetMaterialTinter(tag)", &IEffectContext::GetMaterialTinter)
        .Method("GetRenderer()", &IEffectContext::GetRenderer)
        .Method("GetMotor()", &IEffectContext::GetMotor)
        .Method("GetTransform()", &IEffectContext::GetTransform);
}

} // namespace VEXA::VFX
