/*
 * Puts messages through the filter and writes those that pass to the engine's log. The calls named
 * after a level lead to Log, which asks ShouldLog and then hands over to DoLog, where the line is
 * put together without another check. Scripts come in through the functions of the unnamed
 * namespace, which take arbitrary values and follow the same two steps. The manager object only
 * supplies the filter; the logging itself is static and works without it.
 */
#include "core/log/LogTool.h"

#include "core/log/LogTags.h"
#include "engine/base/Log.h"
#include "engine/base/types/Type.h"

#include <fmt/chrono.h>

namespace VEXA::Debug {
namespace {

using namespace Engine;

// A script's message may be any value, and is turned into text only when it is going to be written.

void LogValue(LogLevel level, std::string_view tag, const Value& message, const Value& context) {
    if (LogTool::ShouldLog(level, tag)) LogTool::DoLog(level, tag, message.ToString(), context.AsObject());
}

// Fixes the level at compile time, which gives each script function its own plain function to
// register.
template <LogLevel Level>
void LogValueAt(std::string_view tag, const Value& message, const Value& context) {
    LogValue(Level, tag, message, context);
}

// The script gets a boolean back, not the condition's own value, and a message is logged only when
// the condition is not truthy.
bool LogValueIf(const Value& condition, LogLevel level, std::string_view tag, const Value& message,
                const Value& context) {
    if (!condition.IsTruthy()) LogValue(level, tag, message, context);
    return condition.IsTruthy();
}

} // namespace

ENGINE_REGISTER(LogTool);

void LogTool::Describe(Type<LogTool>& type) {
    DescribeManager(type)
        .Field("Tags", &LogTool::Tags, &LogTool::SetTags)
        .Static("Log(level, tag = '', message, context)", LogValue)
        .Static("LogDebug(tag = '', message, context)", LogValueAt<LogLevel::Debug>)
        .Static("LogInfo(tag = '', message, context)", LogValueAt<LogLevel::Info>)
        .Static("LogWarning(tag = '', message, context)", LogValueAt<LogLevel::Warning>)
        .Static("LogError(tag = '', message, context)", LogValueAt<LogLevel::Error>)
        .Static("LogIf(condition, level, tag = '', message, context)", LogValueIf)
        .Static("Assert(condition, message, context)",
                [](const Value& condition, const Value& message, const Value& context) {
                    return LogValueIf(condition, LogLevel::Error, AssertTag, message, context);
                })
        .Static("ShouldLog(level, tag = '')", &LogTool::ShouldLog)
        .Static("DoLog(level, tag = '', message, context)",
                [](LogLevel level, std::string_view tag, const Value& message, const Value& context) {
                    // Skips ShouldLog, so here the message is turned into text every time.
                    DoLog(level, tag, message.ToString(), context.AsObject());
                })
        .Static("LogLevelCompare(a, b)", &LogTool::LogLevelCompare);
}

void LogTool::Log(LogLevel level, std::string_view tag, std::string_view message, Context context) {
    if (ShouldLog(level, tag)) DoLog(level, tag, message, context);
}

void LogTool::LogDebug(std::string_view tag, std::string_view message, Context context) {
    Log(LogLevel::Debug, tag, message, context);
}

void LogTool::LogInfo(std::string_view tag, std::string_view message, Context context) {
    Log(LogLevel::Info, tag, message, context);
}

void LogTool::LogWarning(std::string_view tag, std::string_view message, Context context) {
    Log(LogLevel::Warning, tag, message, context);
}

void LogTool::LogError(std::string_view tag, std::string_view message, Context context) {
    Log(LogLevel::Error, tag, message, context);
}

void LogTool::LogError(std::string_view tag, const std::exception& failure, Context context) {
    // typeid on a reference to a polymorphic class gives the type that was thrown, not
    // std::exception. The text is built before the filter is asked.
    LogError(tag, fmt::format("{}: {}", DottedName(typeid(failure)), failure.what()), context);
}

bool LogTool::LogIf(bool condition, LogLevel level, std::string_view tag, std::string_view message, Context context) {
    if (!condition) Log(level, tag, message, context);
    return condition;
}

// True for everything while no filter is in force.
bool LogTool::ShouldLog(LogLevel level, std::string_view tag) {
    return LogTags::Passes(tag, level);
}

// Builds a header line, then the message, then the context if there is one:
// "[14:05:09|Warning|Event]", a line break and the text. Callers that want the filter must ask
// ShouldLog first.
void LogTool::DoLog(LogLevel level, std::string_view tag, std::string_view message, Context context) {
    std::string line =
        fmt::format("[{:%H:%M:%S}|{}|{}]\n{}", fmt::localtime(std::time(nullptr)), NameOf(level), tag, message);
    if (context) line += fmt::format("\n\tat {}", context->ToString());
    // Debug and Info share the engine's information channel, so only the header tells them apart.
    // A value outside the enumeration matches no case, and nothing is written.
    switch (level) {
    case LogLevel::Debug:
    case LogLevel::Info: return Engine::Log::Information(line);
    case LogLevel::Warning: return Engine::Log::Warning(line);
    case LogLevel::Error: return Engine::Log::Error(line);
    }
}

void LogTool::OnCreate() {
    SingletonBehaviour::OnCreate();
    // The field may already hold a filter that was set without the setter. Passing it through
    // SetTags puts it in force, and this follows the base hook because SetTags compares with
    // Instance().
    SetTags(Tags);
}

void LogTool::OnDestroy() {
    LogTags::SetInForce(nullptr);
    SingletonBehaviour::OnDestroy();
}

// A manager that is not the current instance only stores the filter. An empty handle puts none in
// force, which lets all messages through.
void LogTool::SetTags(Handle<LogTags> tags) {
    Tags = tags;
    if (Instance() == this) LogTags::SetInForce(Tags.Get());
}

} // namespace VEXA::Debug
