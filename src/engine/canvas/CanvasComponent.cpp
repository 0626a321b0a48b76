/*
 * Registers the component base and passes its layout changes on to the layout.
 */
#include "engine/canvas/CanvasComponent.h"

#include "engine/base/types/Type.h"
#include "engine/canvas/layout/Layout.h"

namespace Engine {

ENGINE_REGISTER(CanvasComponent);

void CanvasComponent::Describe(Type<CanvasComponent>& type) {
    type.Base<Component>().Property("rectangle", &CanvasComponent::Rectangle);
}

void CanvasComponent::MarkLayoutDirty() {
    // An inactive object is skipped; OnEnable marks the layout later.
    if (IsOnActiveObject()) Layout::MarkDirty(Rectangle());
}

} // namespace Engine
