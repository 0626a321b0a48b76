#pragma once

#include "engine/base/Object.h"

#include <coroutine>
#include <memory>

namespace Engine {

/// Resumes a suspended task, once. Every awaiter hands one to whatever it waits for: if the last copy is dropped
/// unused, the coroutine is destroyed and its locals unwind, so a wait that can never end leaks nothing.
class Resumer {
public:
    explicit Resumer(std::coroutine_handle<> coroutine) : m_suspended(std::make_shared<Suspended>(coroutine)) {}

    void operator()() const {
        if (const auto coroutine = std::exchange(m_suspended->coroutine, nullptr)) coroutine.resume();
    }

private:
    struct Suspended {
        explicit Suspended(std::coroutine_handle<> handle) : coroutine(handle) {}
        Suspended(const Suspended&) = delete;
        ~Suspended() {
            if (coroutine) coroutine.destroy();
        }
        std::coroutine_handle<> coroutine;
    };
    std::shared_ptr<Suspended> m_suspended;
};

namespace Detail {

/// Base of our promise types. A promise is constructed from its coroutine's arguments, `*this` first, which lets
/// a member coroutine keep its object's memory valid without a line of its own.
class SelfKeeper {
public:
    SelfKeeper() = default;

    template <std::derived_from<Object> Self, class... Rest>
    explicit SelfKeeper(const Self& self, const Rest&...) : m_pin(self) {}

    template <class Self, class... Rest>
        requires requires(const Self& self) { self.weak_from_this(); }
    explicit SelfKeeper(const Self& self, const Rest&...) : m_shared(self.weak_from_this().lock()) {}

private:
    ObjectPin m_pin;
    std::shared_ptr<const void> m_shared;
};

} // namespace Detail
} // namespace Engine
