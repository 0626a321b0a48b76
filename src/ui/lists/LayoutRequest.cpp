/*
 * Marks a rectangle for layout at once or, while a rebuild runs, through a routine on the
 * component.
 */
#include "ui/lists/LayoutRequest.h"

#include "engine/canvas/CanvasComponent.h"
#include "engine/canvas/layout/Layout.h"

namespace VEXA::UI {
namespace {

using namespace Engine;

FrameRoutine MarkNextFrame(Handle<RectangleTransform> rectangle) {
    co_await Wait::NextFrame();
    // The rectangle may have been destroyed during the wait.
    if (rectangle) Layout::MarkDirty(*rectangle);
}

} // namespace

void RequestLayoutRebuild(CanvasComponent& component) {
    if (!component.IsOnActiveObject()) return;
    if (Layout::IsRebuilding()) component.StartRoutine(MarkNextFrame(component.Rectangle()));
    else Layout::MarkDirty(component.Rectangle());
}

} // namespace VEXA::UI
