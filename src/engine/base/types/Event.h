#pragma once

#include "engine/base/types/Callable.h"

namespace Engine {

/// The handlers of an event, whatever its signature. This is what scripts see of one.
class EventHandlers {
public:
    using List = std::vector<Function>;

    EventHandlers() = default;
    EventHandlers(const EventHandlers&) = delete;

    void Add(const Function& handler);

    /// Removes the latest registration of the handler, if there is one.
    void Remove(const Function& handler);
    void Clear() { m_list = nullptr; }
    bool Contains(const Function& handler) const;

    /// A change makes a new list, so a raise walks its own without copying it.
    const std::shared_ptr<const List>& Current() const { return m_list; }

    /// Told of each new handler before it is added, for events that begin with the current state.
    std::function<void(const Function&)> onAdding;

    static void Describe(Type<EventHandlers>& type);

private:
    std::shared_ptr<const List> m_list;
};

/// Calls its handlers in the order in which they were added. It may be changed, and its owner destroyed, while
/// it is being raised: a handler added meanwhile waits for the next raise, one removed is no longer called.
/// A handler's failure ends the raise and reaches the raiser.
template <class... Parameters>
class Event {
public:
    using Handler = Callable<void(Parameters...)>;

    Event() = default;
    Event(Event&&) = default;
    Event& operator=(Event&&) = default;

    void Add(const Handler& handler) { Handlers()->Add(handler); }
    void Remove(const Handler& handler) { Handlers()->Remove(handler); }
    void Clear() { Handlers()->Clear(); }
    bool IsEmpty() const { return !m_handlers || !m_handlers->Current(); }

    void Raise(Parameters... parameters) const {
        if (IsEmpty()) return;
        const auto handlers = m_handlers;
        const auto list = handlers->Current();
        for (const Function& handler : *list)
            if (handlers->Current() == list || handlers->Contains(handler)) (Handler(handler))(parameters...);
    }

    const std::shared_ptr<EventHandlers>& Handlers() const {
        if (!m_handlers) m_handlers = std::make_shared<EventHandlers>();
        return m_handlers;
    }

private:
    mutable std::shared_ptr<EventHandlers> m_handlers;
};

template <class... Parameters>
struct Convert<Event<Parameters...>> {
    static std::string Name() { return "event"; }
    static Value Write(const Event<Parameters...>& event) { return event.Handlers(); }
};

} // namespace Engine
