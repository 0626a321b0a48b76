#pragma once

#include "engine/base/types/Convert.h"

#include <chrono>

namespace VEXA::Utility {

/// A calendar date and a time of day in the years 1 to 9999, in no particular zone. The default is the earliest.
class DateTime {
public:
    DateTime() = default;

    /// Both throw for a time that is out of range or does not exist.
    static DateTime FromSeconds(std::int64_t sinceEpoch, std::chrono::seconds offset = {});
    static DateTime FromCalendar(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    /// Reads "2024-03-09", "2024/3/9" or "3/9/2024", with or without a time such as "18:30" or "T18:30:05.250".
    /// A text that ends in "Z" or "+08:00" is turned into the zone at `offset` from UTC. Throws for anything else.
    static DateTime Parse(std::string_view text, std::chrono::seconds offset = {});

    /// From 1970-01-01 00:00:00.
    std::chrono::milliseconds SinceEpoch() const { return m_time.time_since_epoch(); }
    std::chrono::sys_days Date() const { return std::chrono::floor<std::chrono::days>(m_time); }

    /// "2024-03-09 18:30:05".
    std::string ToString() const;

    auto operator<=>(const DateTime&) const = default;

    static void Describe(Engine::Type<DateTime>& type);

private:
    using Point = std::chrono::sys_time<std::chrono::milliseconds>;

    static constexpr std::chrono::sys_days FirstDay = std::chrono::year(1) / 1 / 1;

    explicit DateTime(Point time);

    std::chrono::year_month_day Calendar() const { return Date(); }
    std::chrono::hh_mm_ss<std::chrono::milliseconds> Clock() const { return std::chrono::hh_mm_ss(m_time - Date()); }

    Point m_time = FirstDay;
};

} // namespace VEXA::Utility
