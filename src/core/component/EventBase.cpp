/*
 * Registers the event record for scripts, with getters only for its type and value, so that a
 * change goes through Reset, which replaces both together.
 */
#include "core/component/EventBase.h"

#include "engine/base/types/Type.h"

ENGINE_REGISTER(EventBase);

void EventBase::Describe(Engine::Type<EventBase>& type) {
    type.Constructor<std::string, Engine::Value>("(type = '', value)")
        .Property("type", &EventBase::type)
        .Property("value", &EventBase::value)
        .Method("Reset(type, value)", &EventBase::Reset);
}

EventBase& EventBase::Reset(std::string type, Engine::Value value) {
    m_type = std::move(type);
    m_value = std::move(value);
    return *this;
}
