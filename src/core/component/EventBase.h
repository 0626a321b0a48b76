/*
 * Pairs an event's name with one value. The accessors return references into the record, so a
 * reference kept across a Reset shows the new contents; copy what has to last longer than the
 * dispatch.
 */
#pragma once

#include "engine/base/types/Callable.h"

/// What an `EventDispatcher` hands to its listeners. One record can serve many dispatches.
class EventBase : public std::enable_shared_from_this<EventBase> {
public:
    using EventHandler = Engine::Callable<void(const std::shared_ptr<EventBase>&)>;

    EventBase() = default;
    EventBase(std::string type, Engine::Value value) : m_type(std::move(type)), m_value(std::move(value)) {}

    const std::string& type() const { return m_type; }
    const Engine::Value& value() const { return m_value; }

    EventBase& Reset(std::string type, Engine::Value value);

    static void Describe(Engine::Type<EventBase>& type);

private:
    std::string m_type;
    Engine::Value m_value;
};
