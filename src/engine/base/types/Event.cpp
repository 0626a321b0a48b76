#include "engine/base/types/Event.h"

#include "engine/base/types/Type.h"

#include <algorithm>

namespace Engine {

ENGINE_REGISTER(EventHandlers);

void EventHandlers::Describe(Type<EventHandlers>& type) {
    type.Named("Engine.Event")
        .Method("Add(handler)", &EventHandlers::Add)
        .Method("Remove(handler)", &EventHandlers::Remove);
}

void EventHandlers::Add(const Function& handler) {
    if (!handler) return;
    if (onAdding) onAdding(handler);
    List list = m_list ? *m_list : List();
    std::erase_if(list, [](const Function& known) { return !known; });
    list.push_back(handler);
    m_list = std::make_shared<const List>(std::move(list));
}

void EventHandlers::Remove(const Function& handler) {
    if (!Contains(handler)) return;
    List list = *m_list;
    list.erase(std::find(list.rbegin(), list.rend(), handler).base() - 1);
    m_list = list.empty() ? nullptr : std::make_shared<const List>(std::move(list));
}

bool EventHandlers::Contains(const Function& handler) const {
    return m_list && std::ranges::find(*m_list, handler) != m_list->end();
}

} // namespace Engine
