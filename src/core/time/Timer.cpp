/*
 * Keeps the game clock in one shared `State`. `Tick` stores the raw length of each frame, and the
 * getters cap and scale it when they are read. Server time is the last synchronised value plus
 * what this clock has counted since. Conversions between local dates and UTC all use the one
 * offset in the state.
 */
#include "core/time/Timer.h"

#include "core/log/LogTool.h"
#include "core/time/TimerTicker.h"
#include "core/util/RuntimeUtilitly.h"
#include "engine/base/Time.h"
#include "engine/base/types/Type.h"

#include <fmt/chrono.h>

namespace VEXA::Utility {

using namespace Engine;
using namespace std::chrono;

ENGINE_REGISTER(Timer);

void Timer::Describe(Type<Timer>& type) {
    // `remoteTimeZoneToUtcOffset` has no getter, so it can only be written.
    type.StaticProperty("unscaledDeltaMilliseconds", &Timer::unscaledDeltaMilliseconds)
        .StaticProperty("deltaMilliseconds", &Timer::deltaMilliseconds)
        .StaticProperty("unscaledDeltaTime", &Timer::unscaledDeltaTime)
        .StaticProperty("deltaTime", &Timer::deltaTime)
        .StaticProperty("time", &Timer::time)
        .StaticProperty("realtimeSinceStartup", &Timer::realtimeSinceStartup)
        .StaticProperty("frameCount", &Timer::frameCount)
        .StaticProperty("totalEplased", &Timer::totalEplased)
        .StaticProperty("timeScalePercent", &Timer::timeScalePercent, &Timer::SetTimeScalePercent)
        .StaticProperty("timeScale", &Timer::timeScale)
        .StaticProperty("UtcMs", &Timer::UtcMs)
        .StaticProperty("Utc", &Timer::Utc)
        .StaticProperty("remoteUtcMs", &Timer::remoteUtcMs)
        .StaticProperty("remoteUtc", &Timer::remoteUtc)
        .StaticProperty("UtcTime", &Timer::UtcTime)
        .StaticProperty("remoteNow", &Timer::remoteNow)
        .StaticProperty("remoteTimeZoneToUtcOffset", nullptr, &Timer::SetRemoteTimeZoneToUtcOffset)
        .Static("Tick()", &Timer::Tick)
        .Static("ResetTimeScale()", &Timer::ResetTimeScale)
        .Static("Reset()", &Timer::Reset)
        .Static("SyncRemoteTime(remoteTimeMs)", &Timer::SyncRemoteTime)
        .Static("UtcToLocal(utc)", &Timer::UtcToLocal)
        .Static("ToSeconds(t)", &Timer::ToSeconds)
        .Static("ToSecondsForTimeZone(t)", &Timer::ToSecondsForTimeZone)
        .Static("RemoteTimeStrToUtc(timeStr)", &Timer::RemoteTimeStrToUtc)
        .Static("TryParse(str = '', time)", &Timer::TryParse)
        .Static("IsToday(utc)", &Timer::IsToday)
        .Static("IsSameDate(utc1, utc2)", &Timer::IsSameDate)
        .Static("IsSameWeek(t1, t2)", &Timer::IsSameWeek);
}

// The offset in force at this moment, in seconds; a later change of the device's zone or daylight
// saving does not alter it.
Timer::State::State() : utcOffset(fmt::localtime(std::time(nullptr)).tm_gmtoff) {}

void Timer::SetTimeScalePercent(int percent) {
    Get().scalePercent = percent;
    // `timeScale` reads the percentage just stored, so the order matters.
    Time::SetTimeScale(timeScale());
}

// Leaves the ticks, the frame count and the server's time as they are.
void Timer::Reset() {
    ResetTimeScale();
    RuntimeUtilitly::MakePersistentObject<TimerTicker>();
}

void Timer::Tick() {
    State& state = Get();
    const std::int64_t now = duration_cast<milliseconds>(nanoseconds(Time::RealNanoseconds())).count();
    // The first tick is the zero point. With ticks at 5000 and 5050 ms, the deltas stored are 0
    // and 50; the second reads as 30 ms after the cap, and as 15 ms at 50 percent.
    if (state.frameCount++ == 0) state.startTick = now;
    const std::int64_t elapsed = now - state.startTick;
    state.deltaTime = static_cast<int>(std::min<std::int64_t>(elapsed - state.lastTick, INT_MAX));
    state.lastTick = elapsed;
    // Has to follow the new delta, which `deltaTime` reads back capped and scaled.
    state.totalElapsed += deltaTime();
}

std::int64_t Timer::UtcMs() {
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t Timer::remoteUtcMs() {
    const State& state = Get();
    // Zero stands for never synchronised.
    if (state.syncRemoteTimeMs == 0) return UtcMs();
    const auto passed = static_cast<std::int64_t>((time() - state.syncLocalTime) * 1000);
    // The sum stops at the largest 64-bit value instead of overflowing. A server time of 1000000
    // with 2.5 s passed since gives 1002500.
    return std::min(state.syncRemoteTimeMs, INT64_MAX - passed) + passed;
}

void Timer::SyncRemoteTime(std::int64_t remoteTimeMs) {
    Get().syncRemoteTimeMs = remoteTimeMs;
    Get().syncLocalTime = time();
}

std::int64_t Timer::ToSeconds(DateTime t) {
    return duration_cast<seconds>(t.SinceEpoch()).count();
}

std::int64_t Timer::ToSecondsForTimeZone(DateTime t) {
    // Takes `t` as local: at an offset of 28800 s, 08:00 on the first day of 1970 gives 0.
    return duration_cast<seconds>(t.SinceEpoch() - Get().utcOffset).count();
}

std::int64_t Timer::RemoteTimeStrToUtc(std::string_view timeStr) {
    // `Parse` gives local time with or without a zone in the text, so one subtraction suits both.
    // At an offset of 8 hours, "1970-01-01 09:00" and "1970-01-01T01:00Z" both give 3600.
    return ToSeconds(DateTime::Parse(timeStr, Get().utcOffset)) - Get().utcOffset.count();
}

bool Timer::TryParse(std::string_view str, DateTime& time) {
    try {
        time = DateTime::Parse(str, Get().utcOffset);
        return true;
    } catch (const Error& failure) {
        Debug::LogTool::LogWarning("Time", failure.what());
        time = {};
        return false;
    }
}

bool Timer::IsSameDate(std::int64_t utc1, std::int64_t utc2) {
    // Compared as local dates: at +8 hours, 15:00 and 17:00 UTC of one day are 23:00 and 01:00 of
    // the next, so they differ.
    return UtcToLocal(utc1).Date() == UtcToLocal(utc2).Date();
}

bool Timer::IsSameWeek(DateTime t1, DateTime t2) {
    // The difference of two weekdays is 0 to 6 days, so a Sunday goes back six days and a Monday
    // stays.
    const sys_days monday = t2.Date() - (weekday(t2.Date()) - Monday);
    return t1.Date() >= monday;
}

} // namespace VEXA::Utility
