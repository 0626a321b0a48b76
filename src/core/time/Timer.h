#pragma once

#include "core/time/DateTime.h"
#include "engine/base/Service.h"

namespace VEXA::Utility {

/// The game clock. The game reads its frame delta instead of the engine's, so that one percentage slows, hastens or
/// freezes it and a long frame never advances it by more than 30 ms. It also keeps the server's time.
///
/// The clock stands still until `Reset` has installed its ticker, which the root manager sees to.
class Timer {
public:
    static int unscaledDeltaMilliseconds() { return std::min(Get().deltaTime, LongestFrameMs); }
    static int deltaMilliseconds() { return static_cast<int>(unscaledDeltaMilliseconds() * Get().scalePercent / 100); }
    static float unscaledDeltaTime() { return InSeconds(unscaledDeltaMilliseconds()); }
    static float deltaTime() { return InSeconds(deltaMilliseconds()); }

    /// Seconds from the first tick to the latest, neither capped nor scaled.
    static float time() { return InSeconds(Get().lastTick); }
    static float realtimeSinceStartup() { return time(); }
    static int frameCount() { return Get().frameCount; }

    /// The sum of every `deltaTime`.
    static float totalEplased() { return Get().totalElapsed; }

    static int timeScalePercent() { return static_cast<int>(Get().scalePercent); }
    static float timeScale() { return static_cast<float>(Get().scalePercent) * 0.01f; }

    /// Scales the engine's time too.
    static void SetTimeScalePercent(int percent);
    static void ResetTimeScale() { SetTimeScalePercent(100); }

    /// Back to full speed, with the ticker in place.
    static void Reset();
    static void Tick();

    /// The device's time since the epoch.
    static std::int64_t UtcMs();
    static std::int64_t Utc() { return UtcMs() / 1000; }

    /// The server's time since the epoch: the device's until the first synchronisation, and independent of it after.
    static std::int64_t remoteUtcMs();
    static std::int64_t remoteUtc() { return remoteUtcMs() / 1000; }
    static DateTime UtcTime() { return DateTime::FromSeconds(remoteUtc()); }
    static void SyncRemoteTime(std::int64_t remoteTimeMs);

    /// Local dates are formed in the zone at this offset, which begins as the device's.
    static void SetRemoteTimeZoneToUtcOffset(int seconds) { Get().utcOffset = std::chrono::seconds(seconds); }
    static DateTime UtcToLocal(std::int64_t utc) { return DateTime::FromSeconds(utc, Get().utcOffset); }
    static DateTime remoteNow() { return UtcToLocal(remoteUtc()); }

    static std::int64_t ToSeconds(DateTime t);

    /// From a local time to UTC seconds. The second throws for a text that is no date.
    static std::int64_t ToSecondsForTimeZone(DateTime t);
    static std::int64_t RemoteTimeStrToUtc(std::string_view timeStr);

    /// A text that is no date is logged, and gives false and the earliest time.
    static bool TryParse(std::string_view str, DateTime& time);

    static bool IsToday(std::int64_t utc) { return IsSameDate(remoteUtc(), utc); }
    static bool IsSameDate(std::int64_t utc1, std::int64_t utc2);

    /// Whether no Monday has begun between `t1` and the later `t2`.
    static bool IsSameWeek(DateTime t1, DateTime t2);

    static void Describe(Engine::Type<Timer>& type);

private:
    static constexpr int LongestFrameMs = 30;

    struct State final : Engine::Service {
        State();

        std::int64_t startTick = 0;
        std::int64_t lastTick = 0;
        int deltaTime = 0;
        std::int64_t scalePercent = 100;
        int frameCount = 0;
        float totalElapsed = 0;
        std::chrono::seconds utcOffset;
        std::int64_t syncRemoteTimeMs = 0;
        float syncLocalTime = 0;
    };

    static State& Get() { return Engine::Services::Use<State>(); }
    static float InSeconds(std::int64_t milliseconds) { return static_cast<float>(milliseconds) * 0.001f; }
};

} // namespace VEXA::Utility
