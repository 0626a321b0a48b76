#pragma once

#include "engine/canvas/CanvasComponent.h"
#include "engine/canvas/events/PointerEvent.h"

namespace Engine {

/// Keeps what is on and below its object from being drawn or hit outside its rectangle. For drawing, a mask that
/// is turned against its root canvas counts as the upright box around it.
class ClipMask final : public CanvasComponent, public RaycastFilter {
public:
    bool IsRaycastLocationValid(Vector2 screenPoint, Camera* camera) const override;

    static void Describe(Type<ClipMask>& type);

private:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Engine
