/*
 * Answers an effect's requests for the parts of a fight actor, starting from handles that are
 * exposed as described fields. The renderer, the motor and the default trail are handed out as the
 * handles hold them. Tagged trails and tinters are searched for on the actor's objects and added
 * when absent.
 */
#include "render/vfx/components/EffectContext.h"

#include "engine/base/types/Type.h"
#include "engine/graphics/Renderer.h"
#include "fight/actor/ActorVisualBase.h"
#include "fight/actor/ActorVisualController.h"
#include "render/vfx/motion/ActorTrail.h"
#include "render/vfx/motion/TransformMotor.h"
#include "render/vfx/tinters/MaterialTinter.h"

using namespace Engine;
using namespace VEXA::VFX;

namespace {

// Two tags match when both are absent or both hold the same text, so no tag and an empty one are
// different keys here. A new component gets its tag as it is added, since later searches go by it.
template <class T>
T* FindOrAdd(SceneObject& object, IEffectContext::Tag tag) {
    for (Component* component : object.Components())
        if (T* found = dynamic_cast<T*>(component); found && IEffectContext::Tag(found->m_tag) == tag) return found;
    return &object.AddComponent<T>([tag](T& added) { added.m_tag = tag; });
}

} // namespace

ENGINE_REGISTER(EffectContext);

void EffectContext::Describe(Type<EffectContext>& type) {
    type.Base<IEffectContext>()
        .Field("m_visualController", &EffectContext::m_visualController)
        .Field("m_renderer", &EffectContext::m_renderer)
        .Field("m_motor", &EffectContext::m_motor)
        .Field("m_defaultTrail", &EffectContext::m_defaultTrail);
}

ActorTrail* EffectContext::GetTrail(Tag tag) {
    if (!m_renderer) return nullptr;
    // An empty tag is kept from the search, which would add a separate trail for it.
    return tag && !tag->empty() ? FindOrAdd<ActorTrail>(m_renderer->GetSceneObject(), tag) : m_defaultTrail.Get();
}

MaterialTinter* EffectContext::GetMaterialTinter(Tag tag) {
    if (!m_visualController || !m_visualController->m_animationBase) return nullptr;
    return FindOrAdd<MaterialTinter>(m_visualController->m_animationBase->GetSceneObject(), tag);
}

Renderer* EffectContext::GetRenderer() {
    return m_renderer.Get();
}

TransformMotor* EffectContext::GetMotor() {
    return m_motor.Get();
}
