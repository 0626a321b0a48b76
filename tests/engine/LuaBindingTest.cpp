/*
 * Exposes a small set of C++ types to Lua and checks that calls, values, errors and lifetimes
 * survive the crossing in both directions. The Describe functions list the members scripts may
 * use, and the fixture puts a live Door into the script globals as door. Tests then run Lua chunks
 * against it and inspect the same object from C++, or compare the text of the failure a chunk
 * raises. Globals set by one chunk stay visible to later chunks of the same environment, and
 * several tests build on that.
 */
#include "engine/base/types/Type.h"
#include "engine/scene/Transform.h"
#include "engine/script/LuaEnvironment.h"
#include "support/EngineTest.h"
#include "support/common/Allocations.h"

namespace Probe {

using namespace Engine;

enum class Mood { Calm, Angry = 5 };

struct Stats {
    int level = 1;
    std::vector<std::string> tags;

    static void Describe(Type<Stats>& type) {
        type.Constructor<>("()").Field("level", &Stats::level).Field("tags", &Stats::tags);
    }
};

class Door : public Component {
public:
    // Static, so a value written by one test outlives its fixture. Tests should set it first or
    // compare two reads rather than expect 0.
    static inline int s_knocks = 0;

    std::int64_t serial = 0;
    std::uint8_t small = 0;
    Mood mood = Mood::Calm;
    Stats copied;
    std::shared_ptr<Stats> shared = std::make_shared<Stats>();
    Callable<int(int)> filter;
    Event<std::string> opened;
    TaskSource<int> work;
    int secret = 0;

    // The signature texts supply argument names, which error messages quote, and defaults such as
    // Angry, while the C++ parameter types decide the conversion and the overload. A non-const
    // reference such as rest is not passed by the script but comes back as an extra result. A
    // PrivateField stays hidden: reading secret from Lua reports that there is no such member.
    static void Describe(Type<Door>& type) {
        type.Base<Component>()
            .Field("serial", &Door::serial)
            .Field("small", &Door::small)
            .Field("mood", &Door::mood)
            .Field("copied", &Door::copied)
            .Field("shared", &Door::shared)
            .Field("filter", &Door::filter)
            .PrivateField("secret", &Door::secret)
            .Property("opened", &Door::opened)
            .StaticProperty("knocks", &s_knocks)
            .Method("Pick(number)", [](Door&, int) { return "integer"; })
            .Method("Pick(number)", [](Door&, float) { return "float"; })
            .Method("Pick(text)", [](Door&, std::string_view) { return "text"; })
            .Method("Pick(a, b)", [](Door&, int, Vector3) { return "two"; })
            .Method("Open(times = 2, mood = Angry)", [](Door&, int times, Mood given) { return times * int(given); })
            .Method("Divide(a, b, rest)", [](Door&, int a, int b, int& rest) { return rest = a % b, a / b; })
            .Method("Filter(number)", [](Door& self, int number) { return self.filter(number); })
            .Method("Work()", [](Door& self) { return self.work.GetTask(); })
            .Method("Jam()", [](Door&) { throw Error("it is stuck"); })
            .Static("Echo(value)", [](const Value& value) { return value; })
            .Static("Lengths(map)", [](const OrderedMap<std::string, std::vector<int>>& map) {
                OrderedMap<std::string, std::size_t> lengths;
                for (const auto& [key, list] : map) lengths[key] = list.size();
                return lengths;
            });
    }
};

ENGINE_REGISTER_ENUM(Mood, Calm, Angry);
ENGINE_REGISTER(Stats);
ENGINE_REGISTER(Door);

} // namespace Probe

namespace Test {
namespace {

using namespace Engine;
using testing::AllOf;
using testing::HasSubstr;

class LuaBinding : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        door = SceneObject::Create("Gate").AddComponent<Probe::Door>();
        // The handle is typed as the base class, yet scripts must still reach the members of Door,
        // so the binding has to go by the object's actual type.
        lua.Global().Set("door", Handle<Component>(door));
    }

    std::string FailureOfScript(std::string_view code) {
        return FailureOf([&] { lua.DoString(code); });
    }

    LuaEnvironment lua;
    Handle<Probe::Door> door;
};

TEST_F(LuaBinding, CallsPickTheOverloadAndFillDefaultsAndOutArguments) {
    // The text "1" must pick the text overload although Lua could turn it into a number. Open()
    // gives 2 * 5 = 10 from both defaults, and a nil argument also takes its default, so the third
    // call gives 2 * 0 = 0. Divide(17, 5) returns 3 first and the out argument 2 after it.
    lua.DoString(R"(
        assert(door:Pick(1) == "integer" and door:Pick(1.5) == "float" and door:Pick("1") == "text")
        assert(door:Pick(1, {x = 1}) == "two" and door:Pick(1, Host.Engine.Vector3(1, 2, 3)) == "two")
        assert(door:Open() == 10 and door:Open(3) == 15 and door:Open(nil, Host.Probe.Mood.Calm) == 0)
        local quotient, rest = door:Divide(17, 5)
        assert(quotient == 3 and rest == 2))");
}

TEST_F(LuaBinding, ValuesKeepTheirMeaningBothWays) {
    // The serial is beyond what a double holds exactly, so a detour through floating point would
    // change it. Reading copied yields a copy, so setting its level to 7 leaves the door at 1,
    // while shared reaches the same object and keeps 8. TextMap iterates in insertion order, z
    // before a. The extra parentheses around pairs(map) keep only the iterator, which must fail
    // without its map and return the first key when given the map alone.
    lua.DoString(R"(
        local Door = Host.Probe.Door
        door.serial, door.mood, Door.knocks = 0x7FFFFFFFFFFFFFFD, Host.Probe.Mood.Angry, 4
        assert(door.serial == 0x7FFFFFFFFFFFFFFD and Door.Echo(math.mininteger) == math.mininteger)
        assert(math.type(Door.Echo(2.0)) == "float" and Door.Echo("a\0b") == "a\0b")
        for _, same in ipairs {{}, print, coroutine.create(print), io.stdout, door, Door} do
            assert(rawequal(Door.Echo(same), same))
        end
        assert(Door.Lengths {a = {1, 2}, b = {}}.a == 2)

        door.copied.level, door.shared.level = 7, 8
        assert(door.copied.level == 1)
        door.copied = {tags = {"oak"}}

        local v = Host.Engine.Vector3(1, 2, 3)
        v.x = 2
        assert(-v + 2 * v == Host.Engine.Vector3(2, 2, 3) and tostring(v) == [[(2, 2, 3)]])

        local map, seen = Host.Engine.TextMap(), ""
        map.z = "1"
        map.a = "2"
        for key, value in pairs(map) do seen = seen .. key .. value end
        assert(#map == 2 and map.missing == nil and seen == "z1a2")
        assert(not pcall((pairs(map))) and pairs(map)(map) == "z")
        assert(Host.Nothing == nil and door.transform:GetComponent(Door) == door))");
    EXPECT_EQ(door->serial, 0x7FFFFFFFFFFFFFFD);
    EXPECT_EQ(door->mood, Probe::Mood::Angry);
    EXPECT_EQ(Probe::Door::s_knocks, 4);
    EXPECT_EQ(door->shared->level, 8);
    EXPECT_EQ(door->copied.tags, std::vector<std::string>{"oak"});
}

TEST_F(LuaBinding, MistakesNameTheClassTheMemberAndTheArgument) {
    // The cases share one door, so the order matters: the second to last destroys it, and the last
    // relies on that. The table that contains itself checks that conversion and message building
    // come to an end on a cycle.
    const std::pair<const char*, const char*> cases[] = {
        {"door:Open('x')", "chunk:1: Probe.Door.Open: argument #1 (times): expected integer, got the text \"x\""},
        {"door:Open(1, 2, 3)", "Probe.Door.Open: too many arguments"},
        {"door.Open(1)", "methods take a colon"},
        {"door.small = 256", "Probe.Door.small: expected unsigned integer, got the number 256"},
        {"door.Open = 1", "Probe.Door.Open is read-only"},
        {"return door.secret", "Probe.Door has no member 'secret'"},
        {"return Host.Probe.Mood.Sad", "Probe.Mood has no member 'Sad'"},
        {"return Host.Probe.Door.serial", "Probe.Door.serial: used on the type Probe.Door"},
        {"Host.Probe.Door()", "Probe.Door cannot be constructed"},
        {"door:Jam()", "Probe.Door.Jam: it is stuck"},
        {"door:Filter(1)", "Probe.Door.Filter: the callback is not set"},
        {"door:StartRoutine(nil)", "Engine.Component.StartRoutine: there is no routine to start"},
        {"local t = {} t.tags = t door.copied = {level = t}", "expected Probe.Stats"},
        {"door:DestroyNow() assert(not door:IsAlive()) door:Open()", "Probe.Door.Open: the object has been destroyed"},
        {"return door.serial", "Probe.Door.serial: the object has been destroyed"},
    };
    for (const auto& [code, message] : cases) EXPECT_THAT(FailureOfScript(code), HasSubstr(message)) << code;
}

TEST_F(LuaBinding, ATableThatStandsInForARecordNamesTheKeyThatSpoilsItAndMissingKeysKeepTheirDefaults) {
    const std::pair<const char*, const char*> cases[] = {
        {"door.copied = {levle = 2}",
         "Probe.Door.copied: expected Probe.Stats, got a table: key 'levle' is no field of Probe.Stats (level, tags)"},
        {"door.copied = {level = 'high'}",
         "Probe.Door.copied: expected Probe.Stats, got a table: key 'level' expects integer, got the text \"high\""},
        {"door.transform.localScale = {x = 2, y = 'tall'}",
         "Engine.Transform.localScale: expected Engine.Vector3, got a table: key 'y' expects number"},
        {"door.transform.localPosition = {1, 2, 3, 4}", "expected Engine.Vector3, got a table\n"},
        {"door:Pick(1, {[1.5] = 0})", "got a table: key [1.5] is no field of Engine.Vector3 (x, y, z)"},
        {"Host.Engine.EventSystem.Send(door.sceneObject, 0, {position = {x = 1, q = 2}})",
         "argument #3 (event): expected Engine.PointerEvent, got a table: key 'position' expects Engine.Vector2, got "
         "a table: key 'q' is no field of Engine.Vector2 (x, y)"},
    };
    for (const auto& [code, message] : cases) EXPECT_THAT(FailureOfScript(code), HasSubstr(message)) << code;

    // Keys left out take the defaults of a new record, not the property's current values, hence a
    // scale of (0, 2, 0).
    lua.DoString("door.copied = {level = 4}; door.transform.localScale = {y = 2}");
    EXPECT_EQ(door->copied.level, 4);
    EXPECT_EQ(door->GetTransform().LocalScale(), Vector3(0, 2, 0));
}

TEST_F(LuaBinding, AFailureCrossesBothWaysWithOneTraceback) {
    const std::string message = FailureOfScript("door.filter = function() error('deep') end\n door:Filter(1)");
    EXPECT_THAT(message, AllOf(HasSubstr("chunk:2: Probe.Door.Filter"), HasSubstr("chunk:1: deep")));
    EXPECT_EQ(message.find("stack traceback"), message.rfind("stack traceback"));

    // Each round passes through Lua and C++ again, so endless recursion has to surface as an
    // ordinary error instead of exhausting the native stack.
    EXPECT_THAT(FailureOfScript("door.filter = function(n) return door:Filter(n) end door:Filter(1)"),
                HasSubstr("overflow"));
    lua.DoString("door.filter = function(n) return n + 1 end assert(coroutine.wrap(door.Filter)(door, 1) == 2)");
}

TEST_F(LuaBinding, CallablesHaveIdentityAndEventsMayChangeWhileRaised) {
    door->filter = [](int number) { return number * 2; };
    lua.DoString(R"(
        assert(door.filter == door.filter and door.filter(4) == 8)
        heard = ""
        local function second(by) heard = heard .. "second" end
        local function first(by) heard = heard .. by; door.opened:Remove(second); door.opened:Remove(first) end
        door.opened:Add(first)
        door.opened:Add(second))");
    // During this call first removes both second, which has not run yet, and itself. So second
    // stays silent, the next Raise finds no listener, and heard remains "key".
    door->opened.Raise("key");
    door->opened.Raise("again");
    EXPECT_EQ(lua.Global().Get("heard").ToString(), "key");
}

TEST_F(LuaBinding, ScriptsFollowTasks) {
    lua.DoString("task = door:Work() assert(not task.isDone) task:Then(function(result) got = result end)");
    // No frame runs between this and the next chunk, so Complete itself must call the function
    // given to Then.
    door->work.Complete(42);
    lua.DoString("assert(got == 42 and task.result == 42)");
}

// Calling methods often gives an instance a method table of its own, which the rest must see past.
TEST_F(LuaBinding, AnObjectUsedOftenKeepsItsMembersAndShowsThoseOfANewClass) {
    // Adding a RectangleTransform changes the class of the object's transform, yet the Lua value
    // obtained earlier must stay the same one and offer the new members.
    lua.DoString(R"(
        local transform = door.transform
        for _ = 1, 100 do transform:SetAsLastSibling() end
        assert(transform.childCount == 0 and door.enabled and door:Pick(1) == "integer" and door.knocks == Host.Probe.Door.knocks)
        door.sceneObject:AddComponent(Host.Engine.RectangleTransform)
        assert(rawequal(door.transform, transform) and transform.sizeDelta.x == 0)
        transform:SetAsLastSibling()
        transform.pivot = Host.Engine.Vector2(0, 1)
        assert(transform.pivot.y == 1 and transform:GetType() == Host.Engine.RectangleTransform))");
    EXPECT_THAT(FailureOfScript("for _ = 1, 100 do door:Pick(1) end return door.secret"),
                HasSubstr("Probe.Door has no member 'secret'"));
    EXPECT_THAT(FailureOfScript("for _ = 1, 100 do door:Pick(1) end door:DestroyNow() return door.serial"),
                HasSubstr("Probe.Door.serial: the object has been destroyed"));
}

TEST_F(LuaBinding, CallsInEitherDirectionAllocateNothing) {
    const auto hook =
        lua.DoString("return function(x) door:Pick(x) door.transform.localPosition = door.transform.position end")[0]
            .To<Callable<void(float)>>();
    // A first call outside the measurement lets one-time setup happen, so that only the repeated
    // call is counted.
    hook(0.5f);
    EXPECT_EQ(AllocationsOf([&] { hook(0.5f); }), 0u);
}

TEST_F(LuaBinding, ModulesComeFromTheLoaderAndChunksRunInTheirEnvironment) {
    lua.SetModuleLoader([](std::string_view name) -> std::optional<Bytes> {
        // The chunk returns its own arguments, which shows that require passes the module name to
        // it. An empty optional means that the module does not exist, and the escape byte followed
        // by Lua marks a precompiled chunk, which is refused.
        if (name == "a.b") return "return ...";
        return name == "compiled" ? std::optional<Bytes>("\x1bLua") : std::nullopt;
    });
    EXPECT_EQ(lua.DoString("return require 'a.b'")[0].ToString(), "a.b");
    EXPECT_THAT(FailureOfScript("require 'other'"), HasSubstr("no script 'other'"));
    EXPECT_THAT(FailureOfScript("require 'compiled'"), HasSubstr("binary chunk"));

    const Table sandbox = lua.NewTable();
    // The global write lands in the given table and leaves the shared globals alone.
    EXPECT_EQ(lua.DoString("own = 1 return door, 2", "sandboxed", sandbox).size(), 2u);
    EXPECT_EQ(sandbox.Get("own").AsInteger(), 1);
    EXPECT_TRUE(lua.Global().Get("own").IsNone());
}

TEST_F(LuaBinding, OrdinaryDisposalWaitsForCallbacksAndForcedDisposalMakesThemInert) {
    const Table table = lua.DoString("door.filter = function() return 1 end return {1}")[0].To<Table>();
    // The door still holds a Lua function, so Dispose declines, returns false and leaves the
    // callback working.
    EXPECT_FALSE(lua.Dispose());
    EXPECT_EQ(door->filter(0), 1);

    lua.ForceDispose();
    EXPECT_FALSE(door->filter);
    // A callback whose environment was closed by force returns a default value, unlike one that
    // was never set, which raises an error when called through Filter.
    EXPECT_EQ(door->filter(0), 0);
    EXPECT_TRUE(table.Get(1).IsNone());
    EXPECT_THAT(FailureOfScript(""), HasSubstr("closed"));

    LuaEnvironment next;
    next.Global().Set("door", door);
    // The dead callback must read as nil here. Setting filter back to nil releases print, so that
    // Dispose can succeed below.
    next.DoString("assert(door.filter == nil) door.filter = print door.filter = nil");
    // The step returns true while the coroutine is suspended at its yield. Holding it does not
    // prevent disposal, after which it returns false.
    const auto step = next.LoadCoroutine("coroutine.yield()", "driver");
    EXPECT_TRUE(step());
    EXPECT_TRUE(next.Dispose());
    EXPECT_FALSE(step());
}

TEST_F(LuaBinding, AScriptMayCloseItsOwnEnvironment) {
    auto own = std::make_unique<LuaEnvironment>();
    // The reset happens while the script is still running. The function must nevertheless build
    // its table and return 3, and only afterwards is run empty.
    own->Global().Set("close", Action([&] { own.reset(); }));
    Callable<int()> run = own->DoString("return function() close() return #{1, 2, 3} end")[0].To<Callable<int()>>();
    EXPECT_EQ(run(), 3);
    EXPECT_FALSE(run);
}

} // namespace
} // namespace Test
