#pragma once

#include <exception>
#include <functional>
#include <string_view>
#include <utility>

namespace Engine {

enum class LogChannel { Information, Warning, Error };

/// The process's log. Any thread may write; entries never interleave. They go to standard error.
class Log {
public:
    using Sink = std::function<void(LogChannel, std::string_view)>;

    static void Write(LogChannel channel, std::string_view text) noexcept;
    static void Information(std::string_view text) { Write(LogChannel::Information, text); }
    static void Warning(std::string_view text) { Write(LogChannel::Warning, text); }
    static void Error(std::string_view text) { Write(LogChannel::Error, text); }

    /// Reports a failure that had no caller left to reach.
    static void Unhandled(std::string_view message) noexcept;

    /// Sends entries to `sink` instead (an empty one restores standard error) and returns the previous sink.
    /// The sink runs under the log's lock and must not log.
    static Sink Redirect(Sink sink);
};

/// Runs `work` where nobody could handle its failure: what escapes is logged, and the caller goes on.
template <class Work>
void Contained(Work&& work) {
    try {
        std::forward<Work>(work)();
    } catch (const std::exception& failure) {
        Log::Unhandled(failure.what());
    }
}

} // namespace Engine
