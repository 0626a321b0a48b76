#pragma once

#include <chrono>
#include <string>

namespace Engine {
template <class T>
class Type;
}

/// Logs how long a scope took: `const ScopeTimer timer("Loaded the tables");`.
class ScopeTimer {
public:
    explicit ScopeTimer(std::string message) : m_message(std::move(message)) {}
    ScopeTimer(const ScopeTimer&) = delete;
    ~ScopeTimer() { Dispose(); }

    /// Writes the time now instead of at the end of the scope. Scripts have to call it.
    void Dispose();

    static void Describe(Engine::Type<ScopeTimer>& type);

private:
    std::string m_message;
    std::chrono::steady_clock::time_point m_startTick = std::chrono::steady_clock::now();
    bool m_isDisposed = false;
};
