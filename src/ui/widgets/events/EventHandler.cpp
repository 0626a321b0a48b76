/*
 * A handler takes the one action it was built for, waits for its tween if it names one, then calls
 * the script and passes the event on by tag. Forwarded events arrive through the event system like
 * others, marked so that they are not passed on again.
 */
#include "ui/widgets/events/EventHandler.h"

#include "engine/base/types/Type.h"
#include "engine/canvas/events/EventSystem.h"
#include "engine/canvas/graphics/Graphic.h"
#include "ui/widgets/events/Feedback.h"

namespace VEXA::UI {
namespace {

using namespace Engine;

// The six kinds differ only in what they give their constructor, so they share one description
// without fields of their own.
template <class Handler>
void DescribeKind(Type<Handler>& type) {
    type.template Base<EventHandler>();
}

} // namespace

ENGINE_REGISTER(EventHandler);
ENGINE_REGISTER(EventCaptor);
ENGINE_REGISTER_WITH(BeginDragHandler, DescribeKind);
ENGINE_REGISTER_WITH(DragHandler, DescribeKind);
ENGINE_REGISTER_WITH(EndDragHandler, DescribeKind);
ENGINE_REGISTER_WITH(PointerClickHandler, DescribeKind);
ENGINE_REGISTER_WITH(PointerDownHandler, DescribeKind);
ENGINE_REGISTER_WITH(PointerUpHandler, DescribeKind);

void EventHandler::Describe(Type<EventHandler>& type) {
    type.Base<Component>()
        .Field("PassEventTag", &EventHandler::PassEventTag)
        .Property("Callback", &EventHandler::Callback);
}

void EventCaptor::Describe(Type<EventCaptor>& type) {
    type.Base<Component>().Field("PassEventTag", &EventCaptor::PassEventTag);
}

bool EventHandler::ListensTo(PointerAction action) const {
    // A drag begins and ends only on an object that listens to the drag itself.
    const bool boundsDrag = m_action == PointerAction::BeginDrag || m_action == PointerAction::EndDrag;
    return action == m_action || (boundsDrag && action == PointerAction::Drag);
}

void EventHandler::OnPointer(PointerAction action, const PointerEvent& event) {
    // Handlers for the begin and end of a drag also receive the drag itself, because of
    // `ListensTo`, and drop it here.
    if (action != m_action) return;
    if (m_preAnimation.empty()) return HandleEvent(event);
    // The object may be gone when the tween ends, hence the handle, and the event is copied
    // because it must outlast this call.
    AfterTween(GetSceneObject(), m_preAnimation, [self = Handle<EventHandler>(this), event] {
        if (self) self->HandleEvent(event);
    });
}

void EventHandler::HandleEvent(const PointerEvent& event) {
    if (Callback) Callback(event);
    // The callback may have destroyed this handler. Without the `isForwarded` test, two handlers
    // that capture each other's tag could send an event back and forth for ever.
    if (IsAlive() && !PassEventTag.empty() && !event.isForwarded) PassEvent(event);
}

void EventHandler::PassEvent(PointerEvent event) const {
    event.isForwarded = true;
    for (const Graphic* graphic : EventSystem::RaycastAll(event.position)) {
        // A receiver earlier in the loop may have destroyed this one.
        if (!graphic->IsAlive()) continue;
        SceneObject& object = graphic->GetSceneObject();
        const auto* captor = object.GetComponent<EventCaptor>();
        if (captor && captor->PassEventTag == PassEventTag && event.hit != &object)
            EventSystem::Send(object, m_action, event);
    }
}

} // namespace VEXA::UI
