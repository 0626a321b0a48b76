#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <source_location>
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

    /// An entry with the header of the client's tagged lines, "[hh:mm:ss|Warning|Files]", for the engine's own
    /// reports of what it mended, which have no caller to tell.
    static void Tagged(LogChannel channel, std::string_view tag, std::string_view text) noexcept;

    /// Reports a failure that had no caller left to reach. It is an error entry with the header of the client's
    /// tagged lines, "[hh:mm:ss|Error|Tag]", whose tag is the name of the source file that reports it ("Tween",
    /// "Task"), so that a tool reading the log by its headers also finds these and learns where they came from.
    static void Unhandled(std::string_view message,
                          std::source_location where = std::source_location::current()) noexcept;

    /// How many script errors the log has been given since the process began: error entries that carry a script's
    /// traceback, whichever path they took. A traceback that a script prints or logs as information or a warning,
    /// such as that of a failure it caught, is none.
    static std::size_t ScriptErrors() noexcept;

    /// Sends entries to `sink` instead (an empty one restores standard error) and returns the previous sink.
    /// The sink runs under the log's lock and must not log.
    static Sink Redirect(Sink sink);
};

/// Runs `work` where nobody could handle its failure: what escapes is logged, and the caller goes on.
template <class Work>
void Contained(Work&& work, std::source_location where = std::source_location::current()) {
    try {
        std::forward<Work>(work)();
    } catch (const std::exception& failure) {
        Log::Unhandled(failure.what(), where);
    }
}

} // namespace Engine
