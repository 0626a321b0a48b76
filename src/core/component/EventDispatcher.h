#pragma once

#include "core/component/EventBase.h"
#include "engine/base/types/Event.h"

#include <map>

/// Events by name among those who share the dispatcher, apart from the scripts' store.
class EventDispatcher {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    void AddEventListener(const std::string& type, const EventBase::EventHandler& handler);

    /// Removes the handler's latest registration. Warns when the type has no listener at all.
    void RemoveEventListener(std::string_view type, const EventBase::EventHandler& handler);
    bool HasEventListener(std::string_view type) const;

    /// Calls the listeners in the order of their adding. A failure ends the dispatch and reaches the caller.
    void DispatchEvent(const std::shared_ptr<EventBase>& e) const;

    static void Describe(Engine::Type<EventDispatcher>& type);

private:
    std::map<std::string, Engine::Event<const std::shared_ptr<EventBase>&>, std::less<>> _eventListeners;
};
