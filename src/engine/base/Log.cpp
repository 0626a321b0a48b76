#include "engine/base/Log.h"

#include "engine/base/types/Type.h"

#include <cstdio>
#include <mutex>

namespace Engine {
namespace {

struct Output {
    std::mutex mutex;
    Log::Sink sink;
};

// Never destroyed, so that a static's destructor can still log.
Output& TheOutput() {
    static auto* output = new Output;
    return *output;
}

const char* PrefixOf(LogChannel channel) {
    switch (channel) {
    case LogChannel::Warning: return "warning: ";
    case LogChannel::Error: return "error: ";
    default: return "";
    }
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
    const std::lock_guard lock(output.mutex);
    if (output.sink) return output.sink(channel, text);
    const std::string line = fmt::format("{}{}\n", PrefixOf(channel), text);
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void Log::Unhandled(std::string_view message) noexcept {
    Write(LogChannel::Error, fmt::format("Unhandled error: {}", message));
}

Log::Sink Log::Redirect(Sink sink) {
    Output& output = TheOutput();
    const std::lock_guard lock(output.mutex);
    return std::exchange(output.sink, std::move(sink));
}

} // namespace Engine
