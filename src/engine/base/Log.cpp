/*
 * Brings every entry, plain or tagged, through `Write`, which hands it to the sink if there is one
 * and to standard error otherwise. One mutex guards both the sink and the writing, while the count
 * of script errors is atomic and is read without the lock.
 */
#include "engine/base/Log.h"

#include "engine/base/types/Type.h"

#include <fmt/chrono.h>

#include <atomic>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace Engine {
namespace {

struct Output {
    std::mutex mutex;
    Log::Sink sink;
    std::atomic<std::size_t> scriptErrors = 0;
};

// Never destroyed, so that a static's destructor can still log.
Output& TheOutput() {
    static auto* output = new Output;
    return *output;
}

const char* NameOf(LogChannel channel) {
    switch (channel) {
    case LogChannel::Warning: return "Warning";
    case LogChannel::Error: return "Error";
    default: return "Info";
    }
}

const char* PrefixOf(LogChannel channel) {
    switch (channel) {
    case LogChannel::Warning: return "warning: ";
    case LogChannel::Error: return "error: ";
    default: return "";
    }
}

// Lua writes a traceback under this heading, and every script error that C++ sees carries one.
bool CarriesTraceback(std::string_view text) {
    constexpr std::string_view Heading = "stack traceback:";
    // The heading counts only at the start of a line, so a message that merely quotes it in
    // mid-sentence carries no traceback.
    for (std::size_t at = text.find(Heading); at != std::string_view::npos; at = text.find(Heading, at + 1))
        if (at == 0 || text[at - 1] == '\n') return true;
    return false;
}

/// "src/engine/animation/Tween.cpp" gives "Tween".
std::string_view StemOf(std::string_view path) {
    // Without a separator `npos + 1` wraps to 0 and nothing is removed. The name then ends at its
    // first dot, so "a/b.test.cpp" gives "b".
    path.remove_prefix(std::min(path.size(), path.find_last_of("/\\") + 1));
    return path.substr(0, path.find('.'));
}

void DescribeLog(Type<Log>& type) {
    type.Static("Information(text)", &Log::Information)
        .Static("Warning(text)", &Log::Warning)
        .Static("Error(text)", &Log::Error);
}

} // namespace

ENGINE_REGISTER_WITH(Log, DescribeLog);

void Log::Write(LogChannel channel, std::string_view text) noexcept {
    Output& output = TheOutput();
    // Counted before the sink is looked at, so redirected entries count as well.
    if (channel == LogChannel::Error && CarriesTraceback(text)) ++output.scriptErrors;
    const std::lock_guard lock(output.mutex);
    // The sink is called with the lock held. As this function is `noexcept`, an exception that
    // leaves the sink ends the process.
    if (output.sink) return output.sink(channel, text);
    const std::string line = fmt::format("{}{}\n", PrefixOf(channel), text);
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void Log::Tagged(LogChannel channel, std::string_view tag, std::string_view text) noexcept {
    // The header has a line of its own, and the text starts on the next.
    Write(channel,
          fmt::format("[{:%H:%M:%S}|{}|{}]\n{}", fmt::localtime(std::time(nullptr)), NameOf(channel), tag, text));
}

void Log::Unhandled(std::string_view message, std::source_location where) noexcept {
    Tagged(LogChannel::Error, StemOf(where.file_name()), fmt::format("Unhandled error: {}", message));
}

std::size_t Log::ScriptErrors() noexcept {
    return TheOutput().scriptErrors;
}

Log::Sink Log::Redirect(Sink sink) {
    Output& output = TheOutput();
    // Taking the lock waits for an entry being written, so once this returns no other thread is
    // still inside the previous sink.
    const std::lock_guard lock(output.mutex);
    return std::exchange(output.sink, std::move(sink));
}

} // namespace Engine
