#include "core/util/GameUtility.h"
#include "core/util/RuntimeUtilitly.h"
#include "engine/device/Input.h"
#include "support/ClientTest.h"

namespace Test {
namespace {

using namespace Engine;
using VEXA::Utility::RuntimeUtilitly;

TEST(StringHash, RunsOverTheLowBytesOfUtf16Units) {
    const auto hash = RuntimeUtilitly::CalculateHash;
    EXPECT_EQ(hash(""), 0x050C5D1Fu);
    EXPECT_EQ(hash("a"), 0xE40C292Cu * 16777619u);
    EXPECT_EQ(hash("\u0141b"), hash("Ab"));
    EXPECT_EQ(hash("\U0001F641"), hash("\x3D\x41"));
    EXPECT_EQ(hash("cut \xE2\x82"), hash("cut \uFFFD"));
}

TEST(ByteCounts, AreShownInPowersOf1024) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0 B"},           {1023, "1023 B"},       {1024, "1.00 KB"},
        {1152, "1.13 KB"},    {-2048, "-2.00 KB"},    {1572864, "1.50 MB"},
        {5ll << 40, "5.00 TB"}, {INT64_MAX, "8.00 EB"}, {INT64_MIN, "-9223372036854775808 B"},
    };
    for (const auto& [count, text] : cases) EXPECT_EQ(GameUtility::ToHumanreadable(count), text);
}

class Utilities : public ClientTest {
protected:
    void SetUp() override {
        AddTemplate("Coin", "{}");
        Boot();
    }
};

TEST_F(Utilities, ScriptsReachTheExtensions) {
    RunLua(R"(
        local X, SceneObject, Vector3 = Host.VEXA.Utility.Extensions, Host.Engine.SceneObject, Host.Engine.Vector3
        local parent = SceneObject("Parent")
        parent.transform.position = Vector3(10, 10, 10)
        local child = X.AddChild(parent, "Coin", nil, "Named")
        assert(child.name == "Named" and X.AddChild(parent, "Missing") == nil)
        X.SetLocalXY(child.transform, 1, 2)
        X.SetZ(child.transform, 13)
        assert(child.transform.localPosition == Vector3(1, 2, 3))
        assert(X.AddChild(SceneObject(), child).transform.position == Vector3(1, 2, 3))
        assert(X.Divide(Vector3(4, 6, 8), Vector3(2, 0, 4)) == Vector3(2, 6, 2))

        local level = X.GetOrAddComponent(parent, "LevelController")
        assert(X.GetOrAddComponent(parent.transform, "LevelController") == level)
        X.GetOrAddComponent(child, "LevelController")
        assert(X.GetFirstComponentInParent(child, "LevelController") == level)
        X.RemoveComponent(parent, "LevelController")
        assert(X.IsNull(level) and not X.IsNull(parent))

        assert(X.GetOrDefault({ "a" }, 0) == "a" and X.GetOrDefault({ "a" }, 1) == nil and X.IsEmptyOrNull(nil))
        assert(not Host.VEXA.Utility.RuntimeUtilitly.ArrayCompare(nil, {}))
        X.SafeInvoke(nil)
        X.SafeInvoke(error, "guarded"))");
    EXPECT_EQ(log.TakeErrors("|Error|Error]\nEngine.ScriptError: guarded"), 1);
}

TEST_F(Utilities, ObjectsCompareByTheirValuePropertiesAndTheirItems) {
    RunLua(R"(
        local same, SceneObject = Host.GameUtility.CompareProperties, Host.Engine.SceneObject
        local a, b = SceneObject("One name"), SceneObject("Another")
        assert(same(a, b, SceneObject, { "instanceId" }) and not same(a, b, SceneObject))
        b.layer = 5
        assert(not same(a, b, SceneObject, { "instanceId" }) and same(a, b, nil, { "instanceId", "layer" }))
        assert(same(nil, nil) and not same(a, nil) and same("x", "x") and not same(1, 2))

        local first, second = ValueMap(), ValueMap()
        assert(same(first, second))
        first.key = 1
        assert(not same(first, second))
        second.key = 2
        assert(not same(first, second))
        second.key = 1
        assert(same(first, second)))");
}

TEST_F(Utilities, OnlyAMeasuredTouchHasAPressureOtherThanOne) {
    Input::FeedPointer({.kind = PointerInput::Kind::Down, .pointer = 0, .pressure = 0.25f});
    Input::FeedPointer({.kind = PointerInput::Kind::Down, .pointer = 1});
    Frames();
    EXPECT_EQ(GameUtility::GetPressPressure(0), 0.25f);
    for (const int touch : {-1, 1, 2}) EXPECT_EQ(GameUtility::GetPressPressure(touch), 1);
}

} // namespace
} // namespace Test
