/*
 * Checks the delayed and repeated calls of DelegatedBehaviour, and its delayed disabling, by the
 * frames in which they act. The fixture resets Timer, runs two frames and makes a fresh component.
 * A table covers the kinds of delay under several time scales and frame lengths; the other cases
 * cover failing callbacks and pending disables that are replaced or cancelled.
 */
#include "core/component/DelegatedBehaviour.h"
#include "core/time/Timer.h"
#include "engine/base/Error.h"
#include "support/EngineTest.h"

namespace Test {
namespace {

using namespace Engine;
using namespace VEXA::Utility;
using namespace std::chrono_literals;

class Delays : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Timer::Reset();
        Frames(2);
        component = SceneObject::Create("Owner").AddComponent<DelegatedBehaviour>();
    }

    Handle<DelegatedBehaviour> component;
};

TEST_F(Delays, EachKindFiresInItsFrames) {
    using Self = DelegatedBehaviour;
    // Plain seconds ignore the scale but use the capped delta: 0.1 s with 200 ms frames takes four
    // steps of 30 ms. Real seconds use the full length, so 0.3 s takes two such frames.
    const struct {
        std::function<FrameRoutine(Self&, Action)> start;
        int percent;
        std::chrono::milliseconds frameLength;
        // Frames are counted from the start, 0 being a call made at once. A repeat count of 2
        // means two calls after the first, 0 no call and -1 no limit. Waits start afresh after a
        // call: 0.02 s in steps of 8 ms fires in frames 3 and 6, not 5.
        std::vector<int> firesIn;
    } cases[] = {
        {[](Self& c, Action f) { return c.DelayInvokeInFrames(0, f); }, 100, 16ms, {0}},
        {[](Self& c, Action f) { return c.DelayInvokeInFrames(2, f); }, 100, 16ms, {2}},
        {[](Self& c, Action f) { return c.DelayInvokeEndOfFrame(f); }, 100, 16ms, {1}},
        {[](Self& c, Action f) { return c.DelayInvokeInSeconds(0.05f, f); }, 0, 16ms, {4}},
        {[](Self& c, Action f) { return c.DelayInvokeInSeconds(0.1f, f); }, 100, 200ms, {4}},
        {[](Self& c, Action f) { return c.DelayInvokeInRealSeconds(0.3f, f); }, 0, 200ms, {2}},
        {[](Self& c, Action f) { return c.DelayInvokeInScaledSeconds(0.05f, f); }, 0, 16ms, {}},
        {[](Self& c, Action f) { return c.DelayInvokeInScaledSeconds(0.05f, f); }, 200, 16ms, {2}},
        {[](Self& c, Action f) { return c.RepeatInvokeInSeconds(0.03f, f, 2); }, 0, 16ms, {0, 2, 4}},
        {[](Self& c, Action f) { return c.RepeatInvokeInSeconds(0.03f, f, 0); }, 100, 16ms, {}},
        {[](Self& c, Action f) { return c.RepeatInvokeInScaledSeconds(0.02f, f, -1); }, 50, 16ms, {0, 3, 6}},
        {[](Self& c, Action f) { return c.RepeatInvokeInSeconds(0, f, -1); }, 100, 16ms, {0, 1, 2, 3, 4, 5, 6}},
        {[](Self& c, Action f) { return c.RepeatInvokeInSeconds(NAN, f, -1); }, 100, 16ms, {0, 1, 2, 3, 4, 5, 6}},
    };
    for (int row = 0; const auto& [start, percent, frameLength, firesIn] : cases) {
        Timer::SetTimeScalePercent(percent);
        Frames(1, frameLength);
        std::vector<int> fired;
        const FrameRoutine routine =
            start(*component, [&, first = Timer::frameCount()] { fired.push_back(Timer::frameCount() - first); });
        // Delays already started must survive CleanUp.
        component->CleanUp();
        Frames(6, frameLength);
        // Some rows repeat without limit, and the callback writes to fired, so the routine has to
        // end before fired goes out of scope.
        routine.Stop();
        EXPECT_EQ(fired, firesIn) << "row " << row;
        ++row;
    }
}

TEST_F(Delays, AFailureEndsItsOwnRepeatOnly) {
    int failing = 0, sound = 0;
    component->RepeatInvokeInSeconds(
        0.01f,
        [&] {
            if (++failing == 2) throw Error("on purpose");
        },
        -1);
    component->RepeatInvokeInSeconds(0.01f, [&] { ++sound; }, -1);
    component->DelayInvokeInFrames(1, nullptr);
    component->RepeatInvokeInSeconds(0, nullptr, INT_MAX).Stop();
    // Both repeats fire at once and then in each frame: failing throws in the first frame and
    // stays at 2, while sound reaches 1 + 4 = 5. The null callbacks cause no error.
    Frames(4);
    EXPECT_EQ(log.TakeErrors("on purpose"), 1);
    EXPECT_EQ(failing, 2);
    EXPECT_EQ(sound, 5);
}

TEST_F(Delays, TheLatestDisableCountsAndStaysPendingUntilCancelled) {
    component->DisableInSeconds(0.1f);
    component->DisableInFrames(1);
    Frames();
    EXPECT_FALSE(component->IsEnabled());

    component->SetEnabled(true);
    // The 0.1 s delay was replaced by the later call and does not fire here. The disable that did
    // fire still counts as pending, so TryToDisable has no effect until CancelDisable.
    Frames(10);
    component->TryToDisable();
    EXPECT_TRUE(component->IsEnabled());
    component->CancelDisable();
    component->TryToDisable();
    EXPECT_FALSE(component->IsEnabled());
}

TEST_F(Delays, ADeactivationComesBeforeItsCallbackAndEndsTheOtherDelays) {
    std::optional<bool> wasActive;
    // Must not fire: the deactivation comes earlier and ends this delay for good, even though its
    // callback makes the object active again.
    component->DelayInvokeInFrames(5, [] { ADD_FAILURE(); });
    component->DisableObjectInFrames(1);
    component->DisableObjectInScaledSeconds(0.05f, [&] {
        wasActive = component->IsOnActiveObject();
        component->GetSceneObject().SetActive(true);
    });
    Frames(10);
    EXPECT_EQ(wasActive, false);
    EXPECT_TRUE(component->IsPendingDisableObject());
}

} // namespace
} // namespace Test
