/*
 * Runs coroutines on a component for a set number of frames and checks when they resume, what ends
 * them and how a nested one reports back to its parent. The coroutines append the current frame
 * number to the fixture's marks, which the tests compare once Frames has moved the engine on.
 * StartRoutine runs a routine up to its first wait at once, so earlier marks carry the frame of
 * the call.
 */
#include "engine/base/Error.h"
#include "engine/base/Time.h"
#include "engine/scene/Component.h"
#include "support/EngineTest.h"

namespace Test {
namespace {

using namespace Engine;
using testing::ElementsAre;

class Host final : public Component {};

class FrameRoutines : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        host = SceneObject::Create("Host").AddComponent<Host>();
        Frames();
    }

    void Mark() { marks.push_back(Time::FrameCount()); }

    FrameRoutine MarkAfterEach(std::vector<Wait> waits) {
        Mark();
        for (const Wait wait : waits) {
            co_await wait;
            Mark();
        }
    }

    // The increment follows the wait, so steps holds the number of waits that have ended. The loop
    // has no exit; the shared pointer is released only when the coroutine is destroyed.
    FrameRoutine Count(std::shared_ptr<int> steps) {
        for (;; ++*steps) co_await Wait::NextFrame();
    }

    Handle<Host> host;
    std::vector<int> marks;
};

TEST_F(FrameRoutines, WaitsEndInTheRightFrame) {
    Time::SetTimeScale(0.5f);
    // The second EndOfFrame begins at the end of frame 2 and so ends in frame 3. Then 0.1 real
    // seconds take five frames, to 8, and 0.1 scaled seconds take ten at half speed, to 18.
    // Seconds(0) still costs one frame.
    host->StartRoutine(MarkAfterEach({Wait::NextFrame(), Wait::EndOfFrame(), Wait::EndOfFrame(),
                                      Wait::RealSeconds(0.1f), Wait::Seconds(0.1f), Wait::Seconds(0)}));
    EXPECT_THAT(marks, ElementsAre(1));
    Frames(30);
    EXPECT_THAT(marks, ElementsAre(1, 2, 2, 3, 8, 18, 19));
}

TEST_F(FrameRoutines, AParentGoesOnInTheFrameInWhichItsNestedRoutineEndsAndTakesItsFailure) {
    const auto failing = []() -> FrameRoutine {
        co_await Wait::NextFrame();
        throw Error("tripped");
    };
    const auto parent = [&]() -> FrameRoutine {
        co_await MarkAfterEach({});
        co_await MarkAfterEach({Wait::NextFrame()});
        Mark();
        co_await failing();
        Mark();
    };
    const FrameRoutine routine = host->StartRoutine(parent());
    Frames(5);
    // The empty list ends without waiting, which gives two marks in frame 1. The throw in frame 3
    // ends the parent as well, so its last Mark is not reached.
    EXPECT_THAT(marks, ElementsAre(1, 1, 2, 2));
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_EQ(log.TakeErrors("tripped"), 1);
}

TEST_F(FrameRoutines, EverythingButDisablingStopsARoutineAndUnwindsIt) {
    const std::pair<std::function<void(Host&, const FrameRoutine&)>, bool> cases[] = {
        {[](Host& owner, auto&) { owner.SetEnabled(false); }, true},
        {[](Host&, auto& routine) { routine.Stop(); }, false},
        {[](Host& owner, auto&) { owner.GetSceneObject().SetActive(false); }, false},
        {[](Host& owner, auto&) { owner.DestroyNow(); }, false},
    };
    const auto nesting = [&](std::shared_ptr<int> steps) -> FrameRoutine { co_await Count(std::move(steps)); };
    for (const auto& [interfere, goesOn] : cases) {
        Host& owner = SceneObject::Create("Owner").AddComponent<Host>();
        const auto steps = std::make_shared<int>();
        interfere(owner, owner.StartRoutine(nesting(steps)));
        Frames(2);
        EXPECT_EQ(*steps, goesOn ? 2 : 0);
        // The test holds one reference and a live Count the other, as nesting moved its own away.
        EXPECT_EQ(steps.use_count(), goesOn ? 2 : 1);
    }
}

TEST_F(FrameRoutines, ARoutineThatStopsItselfOrDestroysItsOwnerRunsOnToItsNextWait) {
    const std::function<void(Host&, const FrameRoutine&)> cases[] = {
        [](Host&, const FrameRoutine& self) { self.Stop(); },
        [](Host& owner, auto&) { owner.StopAllRoutines(); },
        [](Host& owner, auto&) { owner.GetSceneObject().DestroyNow(); },
    };
    for (const auto& interfere : cases) {
        Host& owner = SceneObject::Create("Owner").AddComponent<Host>();
        FrameRoutine self;
        const auto routine = [&]() -> FrameRoutine {
            // self is assigned only after StartRoutine returns, so the routine has to wait once
            // before passing it on.
            co_await Wait::NextFrame();
            interfere(owner, self);
            Mark();
            co_await Wait::NextFrame();
            Mark();
        };
        marks.clear();
        const int start = Time::FrameCount();
        self = owner.StartRoutine(routine());
        Frames(3);
        EXPECT_THAT(marks, ElementsAre(start + 1));
        EXPECT_FALSE(self.IsRunning());
    }
}

} // namespace
} // namespace Test
