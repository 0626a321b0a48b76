/*
 * Builds date values from seconds, calendar fields or text, and prints them. The calendar fields
 * are turned into text and parsed, and each of these ways ends in the private constructor, which
 * alone enforces the range of years.
 */
#include "core/time/DateTime.h"

#include "core/util/Text.h"
#include "engine/base/types/Type.h"

#include <date/date.h>

#include <sstream>

namespace VEXA::Utility {
namespace {

using namespace Engine;
using namespace std::chrono;

// An exclusive bound: the last moment allowed is one millisecond earlier.
constexpr sys_days DayAfterLast = year(10000) / 1 / 1;

/// Far beyond the calendar, and yet safe to add up and to count in milliseconds.
constexpr std::int64_t LongestSpanInSeconds = std::int64_t{1} << 48;

// Succeeds only if the format uses up the whole text, so a valid date followed by anything else
// fails. The classic locale keeps the result independent of the device's settings.
bool ParseWhole(const std::string& text, const std::string& format, sys_time<milliseconds>& out) {
    std::istringstream stream(text);
    stream.imbue(std::locale::classic());
    date::from_stream(stream, format.c_str(), out);
    return !stream.fail() && stream.peek() == std::istringstream::traits_type::eof();
}

} // namespace

ENGINE_REGISTER(DateTime);

void DateTime::Describe(Type<DateTime>& type) {
    using Self = const DateTime&;
    // `DayOfWeek` counts from 1 for Monday to 7 for Sunday.
    type.Constructor("(year, month, day, hour = 0, minute = 0, second = 0)", &DateTime::FromCalendar)
        .Property("Year", [](Self self) { return static_cast<int>(self.Calendar().year()); })
        .Property("Month", [](Self self) { return static_cast<unsigned>(self.Calendar().month()); })
        .Property("Day", [](Self self) { return static_cast<unsigned>(self.Calendar().day()); })
        .Property("Hour", [](Self self) { return self.Clock().hours().count(); })
        .Property("Minute", [](Self self) { return self.Clock().minutes().count(); })
        .Property("Second", [](Self self) { return self.Clock().seconds().count(); })
        .Property("DayOfWeek", [](Self self) { return weekday(self.Date()).iso_encoding(); })
        .Method("ToString()", &DateTime::ToString)
        .Method("operator==(other)", [](Self a, Self b) { return a == b; })
        .Method("operator<(other)", [](Self a, Self b) { return a < b; })
        .Method("operator<=(other)", [](Self a, Self b) { return a <= b; });
}

DateTime::DateTime(Point time) : m_time(time) {
    if (time < FirstDay || time >= DayAfterLast) throw Error("the date lies outside the years 1 to 9999");
}

DateTime DateTime::FromSeconds(std::int64_t sinceEpoch, seconds offset) {
    // Clamped before the conversion to milliseconds, which could overflow otherwise: 2^48 seconds
    // are about 2.8e17 ms, well within 64 bits. A clamped value is still millions of years out, so
    // the constructor rejects it.
    return DateTime(Point(seconds(Clamp(sinceEpoch, -LongestSpanInSeconds, LongestSpanInSeconds)) + offset));
}

DateTime DateTime::FromCalendar(int year, int month, int day, int hour, int minute, int second) {
    // Going through the parser rejects what does not exist, such as 30 February.
    return Parse(fmt::format("{}-{}-{} {}:{}:{}", year, month, day, hour, minute, second));
}

DateTime DateTime::Parse(std::string_view text, seconds offset) {
    const std::string trimmed(Text::Trim(text));
    // Tries 45 formats, 3 x 5 x 3, and takes the first that fits the whole text. A text with a
    // zone is read as UTC and then moved by `offset`: at +8 hours, "18:30+08:00" is read as 10:30
    // and becomes 18:30 again. Without a zone the time is kept as written.
    for (const char* dateFormat : {"%Y-%m-%d", "%m/%d/%Y", "%Y/%m/%d"})
        for (const char* timeFormat : {"", " %H:%M:%S", " %H:%M", "T%H:%M:%S", "T%H:%M"})
            for (const char* zoneFormat : {"", "Z", "%Ez"})
                if (Point time; ParseWhole(trimmed, fmt::format("{}{}{}", dateFormat, timeFormat, zoneFormat), time))
                    return DateTime(*zoneFormat ? time + offset : time);
    throw Error("'{}' is not a valid date and time", text);
}

std::string DateTime::ToString() const {
    // Rounded down, so 18:30:05.999 prints as 18:30:05.
    return date::format(std::locale::classic(), "%F %T", floor<seconds>(m_time));
}

} // namespace VEXA::Utility
