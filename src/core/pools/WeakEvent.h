#pragma once

#include "engine/base/types/Callable.h"

namespace VEXA::Utility {

/// The handlers of a `WeakEvent`, whatever their signature.
class WeakHandlers {
public:
    /// True while there is any entry, even one whose handler has died unnoticed.
    explicit operator bool() const { return !(m_backstageList ? m_backstageList : m_list)->empty(); }

protected:
    void Add(const Engine::Function& handler);
    void Remove(const Engine::Function& handler);
    void ForEach(const std::function<void(const Engine::Function&)>& call);

private:
    using List = std::vector<std::weak_ptr<Engine::FunctionBody>>;

    void SyncBackward();
    void SyncForward();

    // Shared, so that a walk keeps its list whatever the handlers do to the event.
    std::shared_ptr<List> m_list = std::make_shared<List>();
    std::shared_ptr<List> m_backstageList;
};

/// A multicast event over the callable type `T` that does not keep its handlers alive: a handler drops out when
/// the last copy of the callable that was added is gone, or when it becomes inert.
///
/// Changes made during an invocation count from the next. A handler's failure is logged, and the others still run.
template <std::derived_from<Engine::Function> T>
class WeakEvent : public WeakHandlers {
public:
    void Add(const T& handler) { WeakHandlers::Add(handler); }

    /// Removes every registration of the handler.
    void Remove(const T& handler) { WeakHandlers::Remove(handler); }

    WeakEvent& operator+=(const T& handler) {
        Add(handler);
        return *this;
    }
    WeakEvent& operator-=(const T& handler) {
        Remove(handler);
        return *this;
    }

    template <class... Args>
    void Invoke(const Args&... args) {
        const auto call = [&](const Engine::Function& handler) { (T(handler))(args...); };
        ForEach(std::cref(call));
    }
};

} // namespace VEXA::Utility
