#pragma once

#include <deque>
#include <functional>
#include <vector>

namespace VEXA::Utility {
namespace Detail {
void ReportDoubleRelease();
}

/// A stack of reusable plain objects. The pool owns them all, also those that are out, and never shrinks.
template <class T>
class ObjectPool {
public:
    using Action = std::function<void(T&)>;

    explicit ObjectPool(Action actionOnGet = nullptr, Action actionOnRelease = nullptr)
        : m_ActionOnGet(std::move(actionOnGet)), m_ActionOnRelease(std::move(actionOnRelease)) {}
    ObjectPool(const ObjectPool&) = delete;

    T& Get() {
        if (m_Stack.empty()) m_Stack.push_back(&m_all.emplace_back());
        T& element = *m_Stack.back();
        m_Stack.pop_back();
        if (m_ActionOnGet) m_ActionOnGet(element);
        return element;
    }

    /// Once for each `Get`. Only a repeat of the latest release is noticed: it is logged and changes nothing.
    void Release(T& element) {
        if (!m_Stack.empty() && m_Stack.back() == &element) return Detail::ReportDoubleRelease();
        if (m_ActionOnRelease) m_ActionOnRelease(element);
        m_Stack.push_back(&element);
    }

    int countAll() const { return static_cast<int>(m_all.size()); }
    int countInactive() const { return static_cast<int>(m_Stack.size()); }
    int countActive() const { return countAll() - countInactive(); }

private:
    std::deque<T> m_all;
    std::vector<T*> m_Stack;
    Action m_ActionOnGet;
    Action m_ActionOnRelease;
};

} // namespace VEXA::Utility
