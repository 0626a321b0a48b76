#pragma once

#include "engine/base/Log.h"

#include <atomic>

namespace CurlQuarn {

/// The HTTP client's log, for any thread. A level without a sink goes to the engine's log.
class CurlLog {
public:
    using Sink = void (*)(std::string_view);

    static inline std::atomic<Sink> LogFunction;
    static inline std::atomic<Sink> LogWarningFunction;
    static inline std::atomic<Sink> LogErrorFunction;

    static void Log(std::string_view text) { Write(LogFunction, Engine::Log::Information, text); }
    static void LogWarning(std::string_view text) { Write(LogWarningFunction, Engine::Log::Warning, text); }
    static void LogError(std::string_view text) { Write(LogErrorFunction, Engine::Log::Error, text); }

    static bool Assert(bool condition, std::string_view message) {
        if (!condition) LogError(message);
        return condition;
    }

private:
    static void Write(Sink sink, Sink fallback, std::string_view text) { (sink ? sink : fallback)(text); }
};

} // namespace CurlQuarn
