#include "engine/base/Time.h"
#include "support/EngineTest.h"

namespace Test {
namespace {

using namespace testing;
using Engine::Time;

using Waits = EngineTest;

// A wait for the frames counts them and looks at no clock, so that it ends alike on a fast machine and a slow one.
TEST_F(Waits, ForTheFramesRunTheirWholeBudgetAndThenNameTheLineAndTheBudget) {
    const struct {
        FrameBudget budget;
        int needed;
        const char* failure;
    } cases[] = {
        {FrameBudget(3), 3, "no failure"},
        {FrameBudget(3), 4, "waited in vain for enough frames: the budget of 3 frames ran out"},
        {FrameBudget::Seconds(0.1), 5, "no failure"},
        {FrameBudget::Seconds(0.1), 6, "the budget of 5 frames ran out"},
    };
    for (const auto& [budget, needed, failure] : cases) {
        SCOPED_TRACE(needed);
        const int first = Time::FrameCount();
        const auto ran = [&] { return Time::FrameCount() - first; };
        const int line = __LINE__ + 1;
        const auto wait = [&] { RunUntil([&] { return ran() == needed; }, budget, {"enough frames"}); };
        const std::string said = FailureOf(wait);
        EXPECT_THAT(said, HasSubstr(failure));
        if (needed > budget.frames) EXPECT_THAT(said, HasSubstr(fmt::format("EngineRigTest.cpp:{}: waited", line)));
        EXPECT_EQ(ran(), std::min(needed, budget.frames));
    }
}

} // namespace
} // namespace Test
