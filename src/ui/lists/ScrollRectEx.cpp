/*
 * Decides at the start of each drag whether this view or the objects above it get it, and keeps to
 * that choice in one flag until the drag ends.
 */
#include "ui/lists/ScrollRectEx.h"

#include "engine/base/types/Type.h"
#include "engine/canvas/events/EventSystem.h"

namespace VEXA::UI {

using namespace Engine;

ENGINE_REGISTER(ScrollRectEx);

void ScrollRectEx::Describe(Type<ScrollRectEx>& type) {
    type.Base<ScrollView>().Property("routeToParent", &ScrollRectEx::routeToParent);
}

void ScrollRectEx::OnPointer(PointerAction action, const PointerEvent& event) {
    using enum PointerAction;
    if (action == BeginDrag) routeToParent = RunsAcross(event.delta);
    const bool isRouted = routeToParent && action != PrepareDrag && action != Wheel;
    // Cleared only after `isRouted` is taken, so the end of a drag goes the same way as its
    // beginning.
    if (action == EndDrag) routeToParent = false;

    // Preparation goes both ways, as the direction is not known yet.
    if (isRouted || action == PrepareDrag) SendToAncestors(action, event);
    // A handler above may have destroyed this view.
    if (!isRouted && IsAlive()) ScrollView::OnPointer(action, event);
}

// In a view that scrolls only vertically, (5, 2) runs across. A tie such as (3, 3) never does.
bool ScrollRectEx::RunsAcross(Vector2 delta) const {
    const Vector2 reach = glm::abs(delta);
    return reach.x != reach.y && !Scrolls(reach.x > reach.y ? Axis::Horizontal : Axis::Vertical);
}

void ScrollRectEx::SendToAncestors(PointerAction action, const PointerEvent& event) const {
    for (const Transform* level = GetTransform().Parent(); level; level = level->IsAlive() ? level->Parent() : nullptr)
        EventSystem::Send(level->GetSceneObject(), action, event);
}

} // namespace VEXA::UI
