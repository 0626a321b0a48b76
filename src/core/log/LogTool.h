#pragma once

#include "core/log/LogLevel.h"
#include "core/managers/SingletonBehaviour.h"
#include "engine/base/Error.h"

namespace VEXA::Debug {

class LogTags;

/// What can follow a format in a call of the log; anything else in that place is the line's context.
template <class T>
concept FormatArgument = !std::convertible_to<T, const Engine::Object*>;

/// The client's log. A message has a level and a tag, and the manager's `LogTags` decide which are written; while
/// there is no manager, all are. Any thread may log, but only the main thread may give a context. Nothing throws.
///
///     LogTool::LogInfo("Scene", "Entering scene: {}", name);     // formatted only if it passes the filter
///     if (!LogTool::Assert(window, "no such window")) return;
class LogTool final : public Utility::SingletonBehaviour<LogTool> {
public:
    using Context = const Engine::Object*;

    static void Log(LogLevel level, std::string_view tag, std::string_view message, Context context = nullptr);
    static void LogDebug(std::string_view tag, std::string_view message, Context context = nullptr);
    static void LogInfo(std::string_view tag, std::string_view message, Context context = nullptr);
    static void LogWarning(std::string_view tag, std::string_view message, Context context = nullptr);
    static void LogError(std::string_view tag, std::string_view message, Context context = nullptr);

    /// The failure's type and text.
    static void LogError(std::string_view tag, const std::exception& failure, Context context = nullptr);

    template <FormatArgument... Args>
    static void Log(LogLevel level, std::string_view tag, fmt::format_string<const Args&...> format,
                    const Args&... args)
        requires(sizeof...(Args) > 0)
    {
        if (ShouldLog(level, tag)) DoLog(level, tag, fmt::vformat(format, fmt::make_format_args(args...)));
    }
    template <FormatArgument First, FormatArgument... Rest>
    static void LogDebug(std::string_view tag, fmt::format_string<const First&, const Rest&...> format,
                         const First& first, const Rest&... rest) {
        Log<First, Rest...>(LogLevel::Debug, tag, format, first, rest...);
    }
    template <FormatArgument First, FormatArgument... Rest>
    static void LogInfo(std::string_view tag, fmt::format_string<const First&, const Rest&...> format,
                        const First& first, const Rest&... rest) {
        Log<First, Rest...>(LogLevel::Info, tag, format, first, rest...);
    }
    template <FormatArgument First, FormatArgument... Rest>
    static void LogWarning(std::string_view tag, fmt::format_string<const First&, const Rest&...> format,
                           const First& first, const Rest&... rest) {
        Log<First, Rest...>(LogLevel::Warning, tag, format, first, rest...);
    }
    template <FormatArgument First, FormatArgument... Rest>
    static void LogError(std::string_view tag, fmt::format_string<const First&, const Rest&...> format,
                         const First& first, const Rest&... rest) {
        Log<First, Rest...>(LogLevel::Error, tag, format, first, rest...);
    }

    /// Guards: both log when the condition is false, and return it. An assertion is an error with the tag "Assert".
    static bool LogIf(bool condition, LogLevel level, std::string_view tag, std::string_view message,
                      Context context = nullptr);
    template <class Condition>
    static bool Assert(const Condition& condition, std::string_view message, Context context = nullptr) {
        return LogIf(static_cast<bool>(condition), LogLevel::Error, AssertTag, message, context);
    }

    static bool ShouldLog(LogLevel level, std::string_view tag);

    /// Writes past the filter.
    static void DoLog(LogLevel level, std::string_view tag, std::string_view message, Context context = nullptr);
    static bool LogLevelCompare(LogLevel a, LogLevel b) { return a >= b; }

    static void Describe(Engine::Type<LogTool>& type);

    static constexpr std::string_view AssertTag = "Assert";

private:
    void OnCreate() override;
    void OnDestroy() override;
    void SetTags(Engine::Handle<LogTags> tags);

    Engine::Handle<LogTags> Tags;
};

} // namespace VEXA::Debug
