/*
 * Checks curves, tweens, sequences of tweens, and their use from Lua and from authored files. Most
 * tests tween plain floats linearly to 10, let engine time pass and compare the value with one
 * worked out by hand. Running tweens are kept by the engine, so a test may drop the pointer it
 * gets, but the tweened floats must live on. The scripted tests also check that the Lua
 * environment can be closed, which fails while tweens still hold its functions.
 */
#include "engine/animation/AuthoredTween.h"
#include "engine/animation/TweenSequence.h"
#include "engine/animation/Tweens.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/Resources.h"
#include "engine/base/Time.h"
#include "engine/base/types/Type.h"
#include "engine/scene/Transform.h"
#include "engine/script/LuaEnvironment.h"
#include "support/EngineTest.h"
#include "support/common/Allocations.h"

namespace Test {
namespace {

using namespace Engine;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr float Close = 1e-3f;

TEST(Curves, EaseBetweenFlatKeysAndHoldTheirEnds) {
    // The keys are given out of order and have to be sorted. A quarter of the way from 1 to 3 the
    // easing gives 3 * 0.25^2 - 2 * 0.25^3 = 0.15625, and 40 times that is 6.25.
    const Curve rise({{3, 40}, {1, 0}});
    for (const auto [time, value] : {std::pair{0.f, 0.f}, {1.5f, 6.25f}, {2.f, 20.f}, {9.f, 40.f}})
        EXPECT_FLOAT_EQ(rise.Evaluate(time), value) << time;
    EXPECT_FLOAT_EQ(Curve::Linear(1, 2, 5, 10).Evaluate(2), 4);
    // Of two keys at the same time, the later one holds from that time on.
    EXPECT_EQ(Curve({{0, 0}, {1, 0}, {1, 7}}).Evaluate(1), 7);
    EXPECT_EQ(Curve().Evaluate(1), 0);
}

class Tweening : public EngineTest {
protected:
    /// A linear tween of `value` to 10.
    static std::shared_ptr<Tween> TweenOf(float& value, float duration, float end = 10) {
        // The getter and the setter refer to `value` itself, so it has to outlive the tween.
        auto tween = Tween::To<float>([&value] { return value; }, [&value](float v) { value = v; }, end, duration);
        tween->SetEase(Ease::Linear);
        return tween;
    }

    // The text is copied into the callback, but the fixture is referred to by pointer.
    Action Note(std::string text) {
        return [this, text] { notes.push_back(text); };
    }

    float a = 0, b = 0;
    std::vector<std::string> notes;
};

TEST_F(Tweening, DelayLoopsAndEaseGiveTheValue) {
    const struct {
        int loops;
        LoopMode mode;
        Ease ease;
        double seconds;
        float value;
        bool isAlive;
    } cases[] = {
        {0, LoopMode::Restart, Ease::Linear, 0.1, 0, true},    {1, LoopMode::Restart, Ease::OutQuad, 0.7, 7.5f, true},
        {1, LoopMode::Restart, Ease::OutBack, 1.2, 10, false}, {3, LoopMode::Restart, Ease::Linear, 1.4, 2, true},
        {2, LoopMode::Yoyo, Ease::Linear, 1.4, 8, true},       {2, LoopMode::Yoyo, Ease::Linear, 2.2, 0, false},
        {-7, LoopMode::Yoyo, Ease::Curve, 5.5, 7, true},
    };
    // The 0.2 s delay is spent once, before the first loop. After 1.4 s a one-second tween is 0.2
    // s into its second loop: at 2 when it restarts, at 8 when it runs back. A negative loop count
    // is endless: at 5.5 s the sixth loop runs backwards and has reached 10 - 3 = 7. Without a
    // curve set, Ease::Curve acts as linear.
    for (const auto& one : cases) {
        a = 0;
        const auto tween = TweenOf(a, 1);
        tween->SetDelay(0.2f).SetLoops(one.loops, one.mode).SetEase(one.ease);
        Seconds(one.seconds);
        EXPECT_NEAR(a, one.value, Close) << one.seconds;
        EXPECT_EQ(tween->IsAlive(), one.isAlive) << one.seconds;
        // An endless tween would otherwise go on writing to `a` during the next case.
        tween->Kill();
    }
}

TEST_F(Tweening, EachTweenTakesItsOwnDelta) {
    float manual = 0, manualUnscaled = 0;
    TweenOf(a, 10);
    TweenOf(b, 10)->SetUnscaled().SetTimeScale(2);
    TweenOf(manual, 10)->SetUpdate(TweenUpdate::Manual);
    TweenOf(manualUnscaled, 10)->SetUpdate(TweenUpdate::Manual).SetUnscaled();
    Time::SetTimeScale(0.5f);
    Seconds(1);
    Tweens::AdvanceManual(3, 4);
    // Each tween gains 1 per second of its own time. One scaled second counts 0.5, and an unscaled
    // one at double speed 2. The manual tweens ignore frames and take 3 or 4 from AdvanceManual(),
    // depending on whether they are unscaled.
    EXPECT_THAT((std::vector{a, b, manual, manualUnscaled}),
                testing::Pointwise(testing::FloatNear(Close), {0.5f, 2.f, 3.f, 4.f}));
    EXPECT_EQ(AllocationsOf([&] { Frames(); }), 0u);
}

TEST_F(Tweening, GoingToATimeAppliesAtOnceButNoDurationCompletesAtTheNextUpdate) {
    const auto tween = TweenOf(a, 0);
    // With no duration the value is at its end at once, but the completion waits for the next
    // frame. Auto-kill is off so that Complete() can be called afterwards, where it must not
    // report the end a second time.
    tween->SetAutoKill(false).OnUpdate(Note("update")).OnComplete(Note("done")).Goto(0, true);
    EXPECT_EQ(a, 10);
    EXPECT_THAT(notes, ElementsAre("update"));

    TweenOf(b, 1)->OnUpdate(Note("other"));
    Frames();
    tween->Complete();
    EXPECT_THAT(notes, ElementsAre("update", "update", "done", "other"));
}

TEST_F(Tweening, CallbacksMayCreateRestartAndKill) {
    float created = 0, killed = 0;
    const auto first = TweenOf(a, 0.02f);
    const auto restarted = TweenOf(b, 1);
    const auto victim = TweenOf(killed, 1);
    // Runs while the tweens are being updated, so the list grows, an entry is restarted and
    // another killed in the middle of that pass. It also replaces itself, so "again" is noted when
    // the restarted tween ends.
    first->OnComplete([&] {
        for (int i = 0; i < 100; ++i) TweenOf(created, 1);
        restarted->Restart();
        victim->Kill();
        first->OnComplete(Note("again")).Restart();
    });
    Frames();
    // What was created or restarted during the pass does not advance before the next frame.
    EXPECT_THAT((std::vector{a, b, created, killed}), testing::Each(0));
    Frames();
    EXPECT_THAT(notes, ElementsAre("again"));
    EXPECT_NEAR(b, 0.2f, Close);
    // The 100 created tweens and the restarted one; the victim and the completed first tween are
    // gone.
    EXPECT_EQ(Tweens::Count(), 101);
}

TEST_F(Tweening, SequencePlaysChildrenInTurnAndLoopsThemAll) {
    const auto sequence = TweenSequence::Create();
    sequence->Append(TweenOf(a, 1)).AppendCallback(Note("middle")).Append(TweenOf(a, 1, 0)).Join(TweenOf(b, 0.5f));
    // The interval moves everything back by 0.5 s, so one loop lasts 2.5 s.
    sequence->PrependInterval(0.5f).SetLoops(2).SetAutoKill(false).OnComplete(Note("done"));
    Seconds(1.7);
    // At 1.7 s the second part is 0.2 s old: `a` has come down from 10 to 8, and the joined tween
    // has done 0.2 / 0.5 of its way to 10.
    EXPECT_NEAR(a, 8, Close);
    EXPECT_NEAR(b, 4, Close);
    Seconds(1.4);
    // 3.1 s is 0.6 s into the second loop, just 0.1 s past the interval, and `b` is back at its
    // start.
    EXPECT_NEAR(a, 1, Close);
    EXPECT_EQ(b, 0);

    sequence->Complete();
    // Completing runs the callback that the second loop had not reached yet.
    EXPECT_THAT(notes, ElementsAre("middle", "middle", "done"));
    EXPECT_EQ(b, 10);
    sequence->Rewind();
    Seconds(1);
    // Rewinding also halts the sequence; had it played on, `a` would be at 5 by now.
    EXPECT_THAT((std::vector{a, b}), testing::Each(0));
}

TEST_F(Tweening, EndlessChildKeepsLoopingForAsLongAsItsSequence) {
    const auto beat = TweenSequence::Create();
    beat->AppendInterval(0.1f).AppendCallback(Note("beat")).AppendInterval(0.1f).SetLoops(-1);
    // The endless child counts with one cycle of 0.2 s, which makes the whole 1 s long. It beats
    // until then, at 0.1, 0.3, 0.5, 0.7 and 0.9 s, and ends with its sequence.
    TweenSequence::Create()->Append(beat).AppendInterval(0.8f);
    Seconds(2);
    EXPECT_EQ(notes.size(), 5u);
    EXPECT_EQ(Tweens::Count(), 0);
}

TEST_F(Tweening, ScriptsChainTweensOfATransform) {
    LuaEnvironment lua;
    Transform& box = SceneObject::Create("Box").GetTransform();
    box.SetLocalEulerAngles({0, 0, 350});
    lua.Global().Set("box", &box);
    lua.DoString(R"(
        Host.Engine.TweenSequence():SetLoops(1)
            :Append(box:TweenLocalPosition({4, 0, 0}, 1):SetEase("Linear"))
            :Join(box:TweenScale(3, 1):From(2):SetEase({{0, 0}, {1, 1}}))
            :Join(box:TweenRotation({0, 0, 30}, 1):SetEase(function(time, duration) return time / duration end))
            :Append(box:Tween("localPosition.y", 5, 1):SetRelative())
            :OnComplete(function() done = true end)
        assert(box.localScale.x == 2))");
    // Halfway through the first second. The rotation takes the short way from 350 to 30 degrees
    // through 360, so it stands at 10, and the scale runs from the 2 that From() applied at once.
    Seconds(0.5);
    EXPECT_NEAR(box.LocalPosition().x, 2, Close);
    EXPECT_NEAR(box.LocalScale().z, 2.5f, Close);
    EXPECT_NEAR(box.LocalEulerAngles().z, 10, Close);
    Seconds(1.5);
    EXPECT_EQ(box.LocalPosition(), Vector3(4, 5, 0));
    lua.DoString("assert(done)");
    // Possible because the sequence has finished and let go of its Lua functions.
    EXPECT_TRUE(lua.Dispose());
}

TEST_F(Tweening, BadInputAndDestroyedTargetsAreHarmless) {
    LuaEnvironment lua;
    Transform& box = SceneObject::Create("Box").GetTransform();
    lua.Global().Set("box", &box);
    const std::pair<const char*, const char*> refused[] = {
        {"box:Tween('width', 1, 1)", "no writable property 'width'"},
        {"box:Tween('localScale.q', 1, 1)", "no part 'q'"},
        {"box:Tween('parent', 1, 1)", "no float, vector or colour"},
        {"box:TweenScale(nil, 1)", "Vector3"},
        {"Host.Engine.Tween.Float(nil, nil, 1, 1)", "needs a getter and a setter"},
        {"local s = Host.Engine.TweenSequence() s:Append(s)", "in a sequence already"},
    };
    for (const auto& one : refused) EXPECT_THAT(FailureOf([&] { lua.DoString(one.first); }), HasSubstr(one.second));

    // Tiny, infinite and undefined numbers and an unknown ease must neither hang nor throw. The
    // "heard" callbacks belong to a paused tween and to a killed sequence, so they must not run.
    lua.DoString(R"(
        box:TweenScale(2, 1e-30):SetLoops(-1):SetTimeScale(math.huge):SetDelay(0 / 0):Goto(math.huge, true)
        box:TweenScale(2, 0 / 0):SetEase(99):OnComplete(function() error("callback") end)
        box:TweenScale(2, 9):OnComplete(function() error("heard") end):Pause()
        local killed = Host.Engine.TweenSequence()
        killed:Kill()
        killed:AppendCallback(function() error("heard") end)
        Host.Engine.Tween.Float(function() return 0 end, function() error("setter") end, 1, 9))");
    Frames(3);
    EXPECT_EQ(log.TakeErrors("callback"), 1);
    // Three frames but a single error: a tween whose setter fails is not updated again.
    EXPECT_EQ(log.TakeErrors("setter"), 1);

    box.DestroyNow();
    Frames();
    // The endless and the paused tween end with the transform they were made for.
    EXPECT_EQ(Tweens::Count(), 0);
    EXPECT_TRUE(lua.Dispose());
}

TEST_F(Tweening, KillingTheScriptedOnesLetsTheEnvironmentClose) {
    LuaEnvironment lua;
    const auto native = TweenOf(a, 1);
    lua.DoString(R"(
        Host.Engine.TweenSequence():AppendCallback(function() end):Pause()
        Host.Engine.Tween.Color(function() return "red" end, function() end, "blue", 1):SetLoops(-1))");
    Frames();
    // The paused sequence and the endless colour tween still hold Lua functions, so closing is
    // refused until they are killed. The native tween is left playing.
    EXPECT_FALSE(lua.Dispose());
    Tweens::KillScripted();
    EXPECT_TRUE(lua.Dispose());
    EXPECT_TRUE(native->IsPlaying());
}

TEST_F(Tweening, AuthoredTweenReplaysByItsIdOnEachCopy) {
    Author("Resources/Button.json", R"({"components": [
        {"$type": "Engine.AuthoredTween", "id": "release", "to": 1},
        {"$type": "Engine.AuthoredTween", "id": "press", "to": 0.5, "duration": 0.2,
         "ease": "Curve", "curve": [[0, 0], [1, 1]]}]})");
    // Starts the engine after the template has been authored, so that it can be loaded.
    Start();
    SceneObject& button = Resources::Load<ObjectTemplate>("Button")->Instantiate();
    AuthoredTween& press = *AuthoredTween::Find(button, "press");
    press.completed.Add(Note("pressed"));
    for (int play = 0; play < 2; ++play) {
        press.Restart();
        Seconds(0.1);
        // Halfway from 1 to 0.5. The second play gives the same value only because Restart() goes
        // back to the original scale instead of beginning at 0.5.
        EXPECT_NEAR(button.GetTransform().LocalScale().x, 0.75f, Close);
        Seconds(0.2);
    }
    EXPECT_THAT(notes, ElementsAre("pressed", "pressed"));
}

} // namespace
} // namespace Test
