/*
 * Plays animation records on live objects and checks the value during the play, the value left
 * afterwards and the number of completion calls. Records are written as Lua-style tables, turned
 * into typed arrays by Records, and handed with a target to an interpolater, which makes tweens
 * that move as the test lets time pass through Seconds, Frames or a manual advance. Records hold
 * settings while base values and progress belong to the play, so one array can serve two targets.
 * The fixture shares one lamp, one interpolater and one completion counter among its tests.
 */
#include "engine/animation/Tweens.h"
#include "engine/canvas/CanvasGroup.h"
#include "render/vfx/animation/MultiInterpolater.h"
#include "render/vfx/animation/targets/IPPCanvas.h"
#include "render/vfx/animation/targets/IPPReflection.h"
#include "render/vfx/animation/targets/IPPTransform.h"
#include "support/RecordTest.h"
#include "support/common/Allocations.h"

namespace Probe {

// A target whose four numeric members all start at 2, so a play that begins at or returns to its
// source shows 2, and a member that was never written shows it too.
class Lamp final : public Engine::Component {
public:
    float power = 2;
    float hidden = 2;
    float derived = 2;
    int count = 2;
    Engine::Color tint{0.1f, 0.2f, 0.3f, 0.4f};

    // Registers the members in different ways on purpose: a public field, a private one, a
    // property, an int and a colour. Reflection records look them up by these names, and the test
    // of writable fields relies on the differences.
    static void Describe(Engine::Type<Lamp>& type) {
        type.Base<Component>()
            .Field("power", &Lamp::power)
            .PrivateField("hidden", &Lamp::hidden)
            .Property("derived", &Lamp::derived)
            .Field("count", &Lamp::count)
            .Field("tint", &Lamp::tint);
    }
};

ENGINE_REGISTER(Lamp);

} // namespace Probe

namespace Test {
namespace {

using namespace Engine;
using namespace VEXA::VFX;
using Probe::Lamp;

class PropertyAnimation : public RecordTest {
protected:
    void SetUp() override {
        RecordTest::SetUp();
        lamp = NewLamp();
    }

    static Lamp& NewLamp() { return SceneObject::Create("Lamp").AddComponent<Lamp>(); }

    /// Takes the lamp's power to 10, with further or other fields.
    IPPArray<IPPReflection> Power(std::string_view fields) {
        // The caller's fields come last in the table, so they override the defaults before them:
        // "duration = 2" replaces the 1, and "endValue = 7" the 10. Doubled braces are literal
        // ones for fmt.
        return Records<IPPReflection>(
            fmt::format("{{floatValue = {{fieldName = 'power', endValue = 10, duration = 1, {}}}}}", fields));
    }

    Handle<Lamp> lamp;
    int completions = 0;
    // Captures the fixture, so the same action can be given to several interpolaters and all of
    // their completions add up in one counter.
    const Action count = [this] { ++completions; };
    IPPCore<Object>::Interpolater interpolater;
};

TEST_F(PropertyAnimation, OptionsGiveTheValueDuringThePlayAndAfterAStop) {
    // The source is 2 and the end 10, a span of 8. The first curve is worth 1.6 at 0.8 s: 2 + 8 *
    // 1.6 = 14.8. With startValue 6 and 2 s, a quarter of the way is 6 + 4 * 0.25 = 7. An absolute
    // curve is read in seconds, so 1.5 on keys from 0 to 3 gives 2 + 8 * 0.5 = 6 despite the
    // duration of 9. The Yoyo is 0.2 into its way back at 1.2 s: 10 - 8 * 0.2 = 8.4. Without an
    // ease the value jumps to the end at once.
    const struct {
        const char* fields;
        double seconds;
        float during, afterStop;
        int completions;
    } cases[] = {
        {"", 0, 10, 2, 1},
        {"easeType = 'Curve', curve = {{0, 0, 2, 2}, {1, 2, 2, 2}}", 0.8, 14.8f, 2, 1},
        {"easeType = 'Curve', duration = 2, fromSource = false, startValue = 6", 0.5, 7, 2, 1},
        {"easeType = 'Curve', curve = {{0, 1}}, duration = 0", 0, 2, 2, 1},
        {"easeType = 'Curve', absoluteCurve = true, curve = {{0, 0}, {3, 1}}, duration = 9", 1.5, 6, 2, 1},
        {"easeType = 'Curve', loops = 3, loopType = 'Yoyo', autoRestore = false", 1.2, 8.4f, 10, 1},
        {"loops = -1, autoRestore = false", 3, 10, 2, 0},
        {"loops = -5, autoRestore = false", 3, 10, 2, 0},
        {"", 1, 2, 2, 1},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.fields);
        completions = 0;
        // A fresh lamp for each row, since a row without autoRestore may leave the old one at 10
        // and so change the next source.
        lamp = NewLamp();
        interpolater.Play(lamp.Get(), Power(one.fields), count);
        Seconds(one.seconds);
        EXPECT_NEAR(lamp->power, one.during, Close);
        // Stopping a finite play completes it: the Yoyo lands on 10, the end of its third pass,
        // and the callback comes once. An endless play, with any of the negative loop counts here,
        // goes back to 2 even without autoRestore and calls nothing. In the last row the play is
        // over already, so Stop must not count again.
        interpolater.Stop();
        Frames();
        EXPECT_EQ(lamp->power, one.afterStop);
        EXPECT_EQ(completions, one.completions);
    }
}

TEST_F(PropertyAnimation, ADriverMovesRecordsByTheDeltaThatTheyAskFor) {
    // From here tweens move by AdvanceManual alone. The Seconds(1) below would otherwise finish
    // both records before the first check.
    Tweens::SetDriver(lamp.Get());
    Lamp& other = NewLamp();
    IPPCore<Object>::Interpolater unscaled;
    interpolater.Play(lamp.Get(), Power("easeType = 'Curve'"));
    unscaled.Play(&other, Power("easeType = 'Curve', ignoreTimeScale = true"));
    unscaled.SetTimeScale(2);
    Seconds(1);
    // The first delta is the scaled one, the second the unscaled. The lamp goes 2 + 8 * 0.125 = 3;
    // the other takes 0.25 times its own time scale of 2, hence 2 + 8 * 0.5 = 6.
    Tweens::AdvanceManual(0.125f, 0.25f);
    EXPECT_EQ(lamp->power, 3);
    EXPECT_EQ(other.power, 6);

    interpolater.Pause(true);
    // This step falls into the pause and is lost, not made up for later: after the next one the
    // progress is 0.25, and 2 + 8 * 0.25 = 4.
    Tweens::AdvanceManual(0.125f, 0);
    interpolater.Pause(false);
    Tweens::AdvanceManual(0.125f, 0);
    EXPECT_EQ(lamp->power, 4);
    interpolater.Goto(0.75f, false);
    EXPECT_EQ(lamp->power, 8);
}

TEST_F(PropertyAnimation, CompletionComesOnceAfterTheLongestRecordThatPlays) {
    const auto records = Records<IPPReflection>(R"(
        {floatValue = {duration = 2}, duration = 1, loops = 3},
        {floatValue = {duration = 9}, duration = 5, enabled = false},
        {floatValue = {duration = 9}, duration = 9, loops = -1, type = 17},
        {type = 'Color'},
        {type = 'Vector2', vector2Value = {inner = {split = true, loops = 3,
            floatValueX = {duration = 0.1}, floatValueY = {duration = 0.5, loops = 2}}}})");
    // The 5 is the disabled second record's own duration, so GetDuration counts records that will
    // not play. Play does skip it, and completion comes at 2.9 + 0.1 = 3 s.
    EXPECT_EQ(IPPExtension::GetDuration(records), 5);
    interpolater.Play(lamp.Get(), records, count);
    Seconds(2.9);
    EXPECT_EQ(completions, 0);
    // Destroying the target shortly before the end must not swallow the callback, which still
    // comes at its time.
    lamp->DestroyNow();
    Seconds(0.1);
    EXPECT_EQ(completions, 1);
}

TEST_F(PropertyAnimation, OnlyAnEqualArrayOnTheSameTargetReusesItsTweens) {
    const auto records = Power("fromSource = false");
    // Differs from the first array in debugTag alone, which equality leaves out. The arrays are
    // separate objects, so reuse has to rest on comparing contents.
    const auto equal = Power("fromSource = false, debugTag = 'other'");
    interpolater.Play(lamp.Get(), records, count);
    Frames(2);
    EXPECT_EQ(AllocationsOf([&] { interpolater.Play(lamp.Get(), equal, count), Seconds(1); }), 0u);
    // One call is for the first play, cut off by the second, and one for the second when its
    // second has run out.
    EXPECT_EQ(completions, 2);

    Lamp& other = NewLamp();
    interpolater.Play(&other, records);
    EXPECT_EQ(other.power, 10);
    interpolater.Play(&other, Power("fromSource = false, endValue = 7"));
    EXPECT_EQ(other.power, 7);
    // Replacing the records or the target has to remove the former tween; otherwise the count
    // would grow with each Play above.
    EXPECT_EQ(Tweens::Count(), 1);

    // The tweens die behind the interpolater's back. The same records on the same target would
    // normally be reused, so Play has to notice that there is nothing left to reuse; the final 2
    // shows a play that ran and restored.
    Tweens::KillAll();
    interpolater.Play(&other, Power("fromSource = false, endValue = 7"));
    Seconds(1);
    EXPECT_EQ(other.power, 2);
}

TEST_F(PropertyAnimation, VectorRecordsThatDifferInAnyWayAreNotEqual) {
    const auto record = [&](std::string_view fields) {
        return Records<IPPTransform>(fmt::format("{{vectorValue = {{inner = {{{}}}}}}}", fields)).front();
    };
    // End values are compared with a tolerance, so a difference of 1e-6 does not count. In the
    // loop below, even an empty floatValueZ differs from an absent one.
    EXPECT_TRUE(record("")->Equals(*record("endValue = {1e-6, 0, 0}")));
    for (const auto* fields : {"duration = 1", "easeType = 'Curve'", "curve = {{0, 1}}", "startValue = {0, 1, 0}",
                               "split = true", "floatValueZ = {}"})
        EXPECT_FALSE(record("")->Equals(*record(fields))) << fields;
    // The parts are compared in depth, though split is not set here.
    EXPECT_FALSE(record("floatValueX = {duration = 1}")->Equals(*record("floatValueX = {duration = 2}")));
}

TEST_F(PropertyAnimation, TheCallbackMayReplayOrDestroyItsInterpolater) {
    const auto records = Power("");
    // The callback replays from within the completion at 1 s. The second play therefore runs from
    // 1 to 2 s: power is 10 at 1.5 s and the counter rises at 2 s.
    interpolater.Play(lamp.Get(), records, [&] { interpolater.Play(lamp.Get(), records, count); });
    Seconds(1.5);
    EXPECT_EQ(lamp->power, 10);
    Seconds(0.5);
    EXPECT_EQ(completions, 1);

    auto doomed = IPPCore<Object>::CreateInterpolaterConcrete();
    doomed->Play(lamp.Get(), records, [&] { doomed.reset(); });
    // This Play cuts the first one off, whose callback destroys the interpolater while its Play is
    // still running. Play must then leave without touching its members; nothing starts, so power
    // stays 2 and count is never called.
    doomed->Play(lamp.Get(), records, count);
    EXPECT_EQ(lamp->power, 2);

    // Going away restores the target, and tells nobody.
    doomed = IPPCore<Object>::CreateInterpolaterConcrete();
    doomed->Play(lamp.Get(), records, count);
    doomed.reset();
    EXPECT_EQ(lamp->power, 2);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tweens::Count(), 1);
}

TEST_F(PropertyAnimation, OnlyPublicFieldsOfTheRightTypeAreWritten) {
    // The names stand for a private field, a property, an int and a wrong letter case. With
    // autoRestore off, a value written by mistake would not be put back at the end of its play.
    for (const auto* name : {"hidden", "derived", "count", "Power"})
        interpolater.Play(lamp.Get(), Power(fmt::format("fieldName = '{}', autoRestore = false", name)));
    EXPECT_THAT((std::vector<float>{lamp->hidden, lamp->derived, float(lamp->count), lamp->power}), testing::Each(2));

    interpolater.Play(lamp.Get(), Records<IPPReflection>(R"({type = 'Color', colorValue = {fieldName = 'tint',
        inner = {split = true, floatValueX = {enabled = false}, floatValueW = {duration = 1, endValue = 1}}}})"));
    // Only the W part plays, so alpha jumps to 1 while the disabled X and the absent parts leave
    // their channels as they were.
    EXPECT_EQ(lamp->tint, Color(0.1f, 0.2f, 0.3f, 1));
    Seconds(1);
    EXPECT_EQ(lamp->tint, Color(0.1f, 0.2f, 0.3f, 0.4f));
}

TEST_F(PropertyAnimation, TransformRecordsAreOffsetsFromThePoseThatTheyFound) {
    Transform& transform = lamp->GetTransform();
    transform.SetLocalScale({0.5f, 0.5f, 1});
    transform.SetLocalEulerAngles({0, 0, 30});
    IPPCore<Transform>::Interpolater motor;
    motor.Play(&transform, Records<IPPTransform>(R"(
        {vectorValue = {field = 'Scale', inner = {duration = 1, easeType = 'Curve', endValue = {3, 3, 3}}}},
        {vectorValue = {field = 'Rotation', inner = {duration = 1, endValue = {0, 0, 90}}}})"));
    Seconds(0.5);
    // Scale works as a factor on the pose: halfway from 1 to 3 is 2, so (0.5, 0.5, 1) becomes (1,
    // 1, 2). Rotation is added and has no ease, hence 30 + 90 = 120 at once.
    EXPECT_NEAR(glm::distance(transform.LocalScale(), {1, 1, 2}), 0, Close);
    EXPECT_NEAR(transform.LocalEulerAngles().z, 120, Close);
    motor.Kill();
    EXPECT_EQ(transform.LocalScale(), Vector3(0.5f, 0.5f, 1));
    EXPECT_NEAR(transform.LocalEulerAngles().z, 30, Close);
}

TEST_F(PropertyAnimation, OneSplitRecordPlaysOnTwoTransformsEachWithItsOwnBaseAndProgress) {
    const auto records = Records<IPPTransform>(R"({vectorValue = {inner = {split = true,
        floatValueX = {duration = 0.4, easeType = 'Curve', endValue = 4},
        floatValueY = {duration = 2, easeType = 'Curve', endValue = 2}}}})");
    Transform& first = lamp->GetTransform();
    Transform& second = NewLamp().GetTransform();
    second.SetLocalPosition({100, 0, 5});
    IPPCore<Transform>::Interpolater older, newer;
    older.Play(&first, records);
    Seconds(1);
    newer.Play(&second, records);
    Seconds(0.2);
    // At 1.2 s the X part, over since 0.4 s, holds its 4 while Y is at 2 * 1.2 / 2 = 1.2. The
    // second transform is 0.2 s in: 100 + 4 * 0.5 = 102 and 2 * 0.1 = 0.2, with its z of 5 kept.
    EXPECT_NEAR(glm::distance(first.LocalPosition(), {4, 1.2f, 0}), 0, Close);
    EXPECT_NEAR(glm::distance(second.LocalPosition(), {102, 0.2f, 5}), 0, Close);
}

TEST_F(PropertyAnimation, CanvasRecordFadesItsGroupOrOneThatComesLater) {
    SceneObject& window = SceneObject::Create("Window");
    Canvas& canvas = window.AddComponent<Canvas>();
    Handle<CanvasGroup> group = window.AddComponent<CanvasGroup>();
    group->SetAlpha(0.8f);
    IPPCore<Canvas>::Interpolater fader;
    fader.Play(&canvas, Records<IPPCanvas>(R"(
        {alphaValue = {duration = 1, easeType = 'Curve'}},
        {alphaValue = {duration = 9}, mode = 1})"),
               count);
    Seconds(0.5);
    EXPECT_NEAR(group->Alpha(), 0.4f, Close);

    group->DestroyNow();
    Frames();
    group = window.AddComponent<CanvasGroup>();
    Seconds(0.48);
    // The 0.8 was set on the destroyed group alone, so the record has carried it over to the new
    // one. The record with mode 1 does not hold completion back for its 9 s.
    EXPECT_EQ(group->Alpha(), 0.8f);
    EXPECT_EQ(completions, 1);
}

TEST_F(PropertyAnimation, SeveralTargetsCompleteOnceWhateverHasNothingToPlay) {
    const auto disabled = Records<IPPTransform>("{enabled = false, vectorValue = {}}");
    const auto slow = Records<IPPTransform>("{vectorValue = {inner = {duration = 2}}}");
    Transform* transform = &lamp->GetTransform();

    TriInterpolater<Object, Transform, Transform> three;
    // The disabled array adds nothing and the slow one lasts 2 s, so the shared callback waits for
    // the longest slot and comes once, not once per slot.
    three.Play(lamp.Get(), transform, transform,
               TriInterpolaterParam<IPPReflection, IPPTransform, IPPTransform>{{Power(""), disabled}, slow}, count);
    Seconds(1.9);
    EXPECT_EQ(completions, 0);
    Seconds(0.1);
    EXPECT_EQ(completions, 1);

    using Param = DualInterpolaterParam<IPPReflection, IPPTransform>;
    DualInterpolater<Object, Transform> idle, killed;
    // With an empty array and a disabled record there is nothing to wait for, and the callback
    // comes before Play returns.
    idle.Play(lamp.Get(), transform, Param{{}, disabled}, count);
    EXPECT_EQ(completions, 2);
    killed.Play(lamp.Get(), transform, Param{Power(""), slow}, count);
    // Kill does call the callback, unlike the destruction of an interpolater.
    killed.Kill();
    EXPECT_EQ(completions, 3);
}

} // namespace
} // namespace Test
