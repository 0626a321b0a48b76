/*
 * Checks the Timer clock and the waits built on it by running frames of chosen length and reading
 * the results. The fixture resets Timer and spends its first frame, so a case starts at frame
 * count 1 with no time passed. Cases then set a time scale or a server zone, run frames and
 * compare deltas, dates or the order in which coroutines resumed.
 */
#include "core/time/AsyncBehaviour.h"
#include "core/time/Timer.h"
#include "engine/base/Time.h"
#include "support/ClientTest.h"

namespace Test {
namespace {

using namespace Engine;
using namespace VEXA::Utility;
using namespace std::chrono_literals;
using testing::HasSubstr;

class GameClock : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The first frame after a reset counts but adds no time, here despite its 500 ms, and a
        // second reset in a row changes nothing.
        Timer::Reset();
        Timer::Reset();
        Frames(1, 500ms);
    }
};

TEST_F(GameClock, AFrameIsCappedAndThenScaledInWholeMilliseconds) {
    EXPECT_EQ(Timer::frameCount(), 1);
    EXPECT_EQ(Timer::time(), 0);
    EXPECT_EQ(Timer::deltaMilliseconds(), 0);

    // A frame is first capped at 30 ms, then scaled, and the fraction is dropped: 15 ms at 50
    // percent gives 7, and 30 ms at 33 percent gives 9.
    const struct {
        int length, percent, unscaled, scaled;
    } frames[] = {{100, 100, 30, 30}, {16, 50, 16, 8}, {15, 50, 15, 7}, {30, 33, 30, 9}, {20, 0, 20, 0}};
    for (const auto& [length, percent, unscaled, scaled] : frames) {
        Timer::SetTimeScalePercent(percent);
        Frames(1, length * 1ms);
        EXPECT_EQ(Timer::unscaledDeltaMilliseconds(), unscaled);
        EXPECT_EQ(Timer::deltaMilliseconds(), scaled);
        EXPECT_FLOAT_EQ(Time::TimeScale(), percent / 100.0f);
    }
    // time adds up the uncapped lengths, 100 + 16 + 15 + 30 + 20 = 181 ms, while totalEplased adds
    // up the scaled deltas, 30 + 8 + 7 + 9 + 0 = 54 ms.
    EXPECT_FLOAT_EQ(Timer::time(), 0.181f);
    EXPECT_FLOAT_EQ(Timer::totalEplased(), 0.054f);
}

TEST_F(GameClock, ServerTimeRunsOnFromItsSynchronisationInTheServersZone) {
    Timer::SetRemoteTimeZoneToUtcOffset(8 * 3600);
    const std::int64_t beforeMidnight = Timer::RemoteTimeStrToUtc("2024-03-09 23:59:59");
    EXPECT_EQ(beforeMidnight, 1709999999);
    Timer::SyncRemoteTime(beforeMidnight * 1000);
    EXPECT_TRUE(Timer::IsToday(beforeMidnight - 86399));

    // The server clock still moves by the full 2 s, so neither the zero scale nor the frame cap
    // applies to it.
    Timer::SetTimeScalePercent(0);
    Frames(1, 2s);
    EXPECT_EQ(Timer::remoteNow().ToString(), "2024-03-10 00:00:01");
    EXPECT_EQ(Timer::UtcTime().ToString(), "2024-03-09 16:00:01");
    EXPECT_FALSE(Timer::IsToday(beforeMidnight));
    EXPECT_THAT(FailureOf([] { Timer::UtcToLocal(INT64_MAX); }), HasSubstr("outside the years"));
}

TEST_F(GameClock, DatesAreReadInTheUsualFormsAndNoOthers) {
    Timer::SetRemoteTimeZoneToUtcOffset(3600);
    // Text with its own offset is converted to the zone set above: 18:30:05+08:00 is 10:30:05 UTC
    // and reads as 11:30:05.
    const std::pair<const char*, const char*> cases[] = {
        {"2024-3-9", "2024-03-09 00:00:00"},
        {" 2024/03/09 18:30 ", "2024-03-09 18:30:00"},
        {"3/9/2024 7:05:09", "2024-03-09 07:05:09"},
        {"2024-03-09T18:30:05.250", "2024-03-09 18:30:05"},
        {"2024-03-09T18:30:05Z", "2024-03-09 19:30:05"},
        {"2024-03-09T18:30:05+08:00", "2024-03-09 11:30:05"},
        {"", nullptr},
        {"2023-02-29", nullptr},
        {"2024-03-09 24:30", nullptr},
        {"2024-03-09 soon", nullptr},
    };
    for (const auto& [text, expected] : cases) {
        // Starts from a real date to show that a failed parse overwrites it with the first day of
        // year 1.
        DateTime time = Timer::remoteNow();
        EXPECT_EQ(Timer::TryParse(text, time), expected != nullptr) << text;
        EXPECT_EQ(time.ToString(), expected ? expected : "0001-01-01 00:00:00") << text;
        EXPECT_EQ(log.Take("|Warning|Time]"), expected ? 0 : 1);
    }
}

TEST_F(GameClock, AWeekBeginsOnMonday) {
    const auto sameWeek = [](const char* a, const char* b) {
        return Timer::IsSameWeek(DateTime::Parse(a), DateTime::Parse(b));
    };
    EXPECT_TRUE(sameWeek("2024-03-04 00:00", "2024-03-10 23:59"));
    // These two pairs lie less than one day and less than seven days apart, yet a Monday begins
    // between the dates of each.
    EXPECT_FALSE(sameWeek("2024-03-10 12:00", "2024-03-11 10:00"));
    EXPECT_FALSE(sameWeek("2024-03-03 12:00", "2024-03-10 10:00"));
}

TEST_F(GameClock, WaitsEndInTheirFrameAndResumeInOrder) {
    std::vector<std::string> ended;
    // The coroutine reaches its captures through the lambda object, so note must outlive the
    // frames run below. The 1 taken off is the frame spent in SetUp.
    const auto note = [&](AsyncBehaviourOperation wait, std::string name) -> Task<> {
        co_await wait;
        ended.push_back(fmt::format("{} {}", name, Timer::frameCount() - 1));
    };
    Timer::SetTimeScalePercent(200);
    const AsyncBehaviourOperation shared = AsyncBehaviour::NextUpdate();
    // At 200 percent a default frame adds 40 ms of game time, so 0.2 s ends in the fifth frame.
    note(AsyncBehaviour::ForSeconds(0.2f), "seconds");
    note(AsyncBehaviour::Until([] { return Timer::frameCount() > 3; }), "until");
    note(AsyncBehaviour::ForFrames(2), "frames");
    note(shared, "first");
    note(shared, "second");
    note(AsyncBehaviour::ForFrames(INT_MIN), "none");
    note(AsyncBehaviour::Until(nullptr), "absent");
    Frames(10);
    EXPECT_THAT(ended,
                testing::ElementsAre("none 0", "absent 0", "first 1", "second 1", "frames 2", "until 3", "seconds 5"));
}

TEST_F(GameClock, ATaskWhoseWaitCanNeverEndIsDestroyed) {
    const auto held = std::make_shared<int>();
    const auto wait = [](std::shared_ptr<int>) -> Task<> { co_await AsyncBehaviour::ForSeconds(100); };
    wait(held);
    // One reference is held here and one by the parameter of the suspended coroutine, which goes
    // away when Stop destroys that coroutine.
    EXPECT_EQ(held.use_count(), 2);
    Stop();
    EXPECT_EQ(held.use_count(), 1);
}

class ScriptedClock : public ClientTest {};

TEST_F(ScriptedClock, ScriptsReadDatesAndWait) {
    Boot();
    // Waiting 0.09 s takes five 20 ms frames, as four give 80 ms. The owned loop counts once at
    // its start and once in each of two frames, giving 3, until destroying its owner ends it.
    PlayLua(R"(
        local Timer, Async = Host.VEXA.Utility.Timer, require "Framework/Async"
        Timer.remoteTimeZoneToUtcOffset = 0
        local ok, date = Timer.TryParse("2024-03-10 01:02:03")
        assert(ok and date.Year == 2024 and date.Day == 10 and date.Second == 3 and date.DayOfWeek == 7)
        assert(date == Timer.UtcToLocal(Timer.ToSeconds(date)) and date < Host.VEXA.Utility.DateTime(2024, 3, 11))

        local start, finished = Timer.frameCount
        Host.VEXA.Utility.AsyncBehaviour.ForFrames(2).OnComplete:Add(function() finished = Timer.frameCount end)
        Async.Seconds(0.09)
        assert(finished == start + 2 and Timer.frameCount == start + 5)

        local owner, steps = Host.Engine.SceneObject(), 0
        Async.Run(function() while true do steps = steps + 1; Async.Frames() end end, owner)
        Async.Frames(2)
        owner:DestroyNow()
        Async.Frames(2)
        assert(steps == 3))",
            FrameBudget());
}

} // namespace
} // namespace Test
