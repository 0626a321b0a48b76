#pragma once

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <vector>

namespace VEXA::Utility {

/// A min-heap that grows as needed. Equal elements come out in no particular order.
template <class T>
class Heap {
public:
    /// Negative, zero or positive as the first element comes before, with or after the second.
    using Comparer = std::function<int(const T&, const T&)>;

    explicit Heap(int capacity) : Heap(capacity, [](const T& a, const T& b) { return a < b ? -1 : b < a ? 1 : 0; }) {}

    Heap(int capacity, Comparer comparer) : m_comparer(std::move(comparer)) {
        m_elements.reserve(static_cast<std::size_t>(std::max(capacity, 0)));
    }

    void Push(T element) {
        m_elements.push_back(std::move(element));
        std::ranges::push_heap(m_elements, ComesLater());
    }

    /// Both throw `std::out_of_range` on an empty heap.
    T Pop() {
        RequireElement();
        std::ranges::pop_heap(m_elements, ComesLater());
        T smallest = std::move(m_elements.back());
        m_elements.pop_back();
        return smallest;
    }
    const T& Peek() const {
        RequireElement();
        return m_elements.front();
    }

    bool IsEmpty() const { return m_elements.empty(); }

    /// In heap order, which is not sorted.
    auto begin() const { return m_elements.begin(); }
    auto end() const { return m_elements.end(); }

private:
    auto ComesLater() const {
        return [this](const T& a, const T& b) { return m_comparer(a, b) > 0; };
    }

    void RequireElement() const {
        if (IsEmpty()) throw std::out_of_range("the heap is empty");
    }

    std::vector<T> m_elements;
    Comparer m_comparer;
};

} // namespace VEXA::Utility
