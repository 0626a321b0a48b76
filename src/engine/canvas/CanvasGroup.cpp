/*
 * Describes a group's settings and has the canvases collected anew when a group comes or goes.
 */
#include "engine/canvas/CanvasGroup.h"

#include "engine/base/types/Type.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/scene/Transform.h"

namespace Engine {

ENGINE_REGISTER(CanvasGroup);

void CanvasGroup::Describe(Type<CanvasGroup>& type) {
    type.Base<Component>()
        .Field("alpha", &CanvasGroup::m_alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

bool CanvasGroup::AllowsInteraction(const Transform& transform) {
    const CanvasGroup* group = transform.GetComponent<CanvasGroup>();
    // A disabled group has no say. One refusal on the way up decides; passing the topmost parent
    // without one gives true.
    if (group && group->IsEnabled() && !group->interactable) return false;
    return !transform.Parent() || AllowsInteraction(*transform.Parent());
}

void CanvasGroup::OnEnable() {
    // Scopes record only enabled groups. A new alpha needs no walk, as each update reads it.
    CanvasSystem::MarkHierarchyDirty();
}

void CanvasGroup::OnDisable() {
    CanvasSystem::MarkHierarchyDirty();
}

} // namespace Engine
