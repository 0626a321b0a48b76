/*
 * Tests screen points against the mask's rectangle, and has the canvases collect their hierarchy
 * again whenever a mask is switched on or off, since clipping depends on it.
 */
#include "engine/canvas/ClipMask.h"

#include "engine/base/types/Type.h"
#include "engine/canvas/CanvasSystem.h"

namespace Engine {

ENGINE_REGISTER(ClipMask);

void ClipMask::Describe(Type<ClipMask>& type) {
    type.Base<CanvasComponent>();
}

bool ClipMask::IsRaycastLocationValid(Vector2 screenPoint, Camera* camera) const {
    return Rectangle().ContainsScreenPoint(screenPoint, camera);
}

void ClipMask::OnEnable() {
    CanvasSystem::MarkHierarchyDirty();
}

void ClipMask::OnDisable() {
    CanvasSystem::MarkHierarchyDirty();
}

} // namespace Engine
