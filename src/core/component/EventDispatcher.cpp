/*
 * Keeps one listener list for each event type and raises the list that matches an event's type.
 * HasEventListener is the common check: removal and dispatch both ask it before they look up the
 * list.
 */
#include "core/component/EventDispatcher.h"

#include "core/log/LogTool.h"
#include "engine/base/types/Type.h"

ENGINE_REGISTER(EventDispatcher);

void EventDispatcher::Describe(Engine::Type<EventDispatcher>& type) {
    type.Constructor<>("()")
        .Method("AddEventListener(type, handler)", &EventDispatcher::AddEventListener)
        .Method("RemoveEventListener(type, handler)", &EventDispatcher::RemoveEventListener)
        .Method("HasEventListener(type)", &EventDispatcher::HasEventListener)
        .Method("DispatchEvent(e)", &EventDispatcher::DispatchEvent);
}

void EventDispatcher::AddEventListener(const std::string& type, const EventBase::EventHandler& handler) {
    _eventListeners[type].Add(handler);
}

// Removing the last handler leaves an empty list in the map, which is why HasEventListener tests
// for emptiness as well as presence.
void EventDispatcher::RemoveEventListener(std::string_view type, const EventBase::EventHandler& handler) {
    if (!HasEventListener(type)) return VEXA::Debug::LogTool::LogWarning("Event", type);
    _eventListeners.find(type)->second.Remove(handler);
}

bool EventDispatcher::HasEventListener(std::string_view type) const {
    const auto found = _eventListeners.find(type);
    return found != _eventListeners.end() && !found->second.IsEmpty();
}

void EventDispatcher::DispatchEvent(const std::shared_ptr<EventBase>& e) const {
    // A null event or one without listeners is dropped silently. The check also ensures that at()
    // finds its key.
    if (e && HasEventListener(e->type())) _eventListeners.at(e->type()).Raise(e);
}
