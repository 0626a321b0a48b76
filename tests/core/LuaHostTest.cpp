/*
 * Checks how LuaManager finds scripts, saves tables and closes its environment, and how scripts
 * attached to scene objects are run. Scripts, templates and settings are put in place before Boot;
 * Lua then asserts from inside while the C++ side checks files and log. The ScriptComponents cases
 * attach a script, run frames and look at the hooks called, the errors logged or the memory
 * allocated.
 */
#include "core/lua/LuaBehaviour.h"
#include "core/lua/LuaManager.h"
#include "core/time/Timer.h"
#include "engine/base/io/Files.h"
#include "support/ClientTest.h"
#include "support/common/Allocations.h"

namespace Test {
namespace {

using namespace Engine;
using namespace VEXA::Lua;
using testing::HasSubstr;

class LuaHost : public ClientTest {};

TEST_F(LuaHost, FlagsAndModulesComeFromTheContent) {
    Author("Resources/macros.txt", "A\nB\n");
    // Search paths are tried in order, so Both comes from Mods, while the @ form names a path
    // outside them. The empty piece after the last newline of macros.txt also becomes a flag, the
    // bare __.
    Author("Resources/Managers/LuaManager.json",
           R"({"components": [{"$type": "VEXA.Lua.LuaManager", "m_bridge": {"m_searchPath": ["Mods", "Lua"]}}]})");
    AddScript("Both", "return 'second'");
    Author("Assets/Mods/Both.lua", "return 'first'");
    Author("Assets/Elsewhere/Direct.lua", "return 'direct'");
    Boot();
    RunLua(R"(
        assert(__LUA_CLIENT and __QUARN_ANDROID and __USING_GL and __CI_MODE and __A and __B and __)
        assert(require "Both" == "first" and require "@Elsewhere/Direct" == "direct")
        assert(not pcall(require, "Nowhere"))
        local map = ValueMap()
        map.key = "value"
        assert(select(2, Host.Extensions.TryGetValue(map, "key")) == "value"))");
    EXPECT_EQ(log.TakeErrors("|Assert]\nFailed to load lua script: Nowhere"), 1);
    EXPECT_EQ(log.Take("Mods/"), 0);
}

TEST_F(LuaHost, TablesAreSavedAsJsonOrAsMessagesPlainOrScrambled) {
    Boot();
    LuaManager::Instance()->Bridge().Global().Set("folder", folder / "");
    // With just a path, a table is stored as plain JSON; with a number and a message name it is
    // scrambled, and loading it without them fails. A failing JsonEncode raises before the file is
    // touched, so plain keeps the gold table checked below.
    RunLua(R"(
        local lua = Host.VEXA.Lua.LuaManager.Instance
        lua:SaveToFile({ gold = 5 }, folder .. "plain")
        lua:SaveToFile({ id = 7 }, folder .. "message", 1234, "BattleActorTest")
        lua:SaveToFile(nil, folder .. "nothing")
        assert(lua:LoadFromFile(folder .. "plain").gold == 5)
        assert(lua:LoadFromFile(folder .. "message", 1234, "BattleActorTest").id == 7)
        assert(lua:LoadFromFile(folder .. "nothing") == nil)
        assert(not pcall(lua.LoadFromFile, lua, folder .. "message"))

        function lua.Bridge.JsonEncode() return nil, "cannot encode" end
        assert(not pcall(lua.SaveToFile, lua, {}, folder .. "plain")))");
    EXPECT_EQ(Files::Read(folder / "plain"), R"({"gold":5})");
    EXPECT_THAT(Files::Read(folder / "message"), testing::Not(HasSubstr("\x08\x07")));
}

TEST_F(LuaHost, PreferencesOutlastTheRunAndADamagedFileGivesTheDefaults) {
    const std::string vibration = "return Host.GameGlobal.Instance:GetData('Config/GamePreferences').vibration";
    Boot();
    RunLua("require('Framework/Preferences').Set({ vibration = false })");
    // Booting again on the same data folder reads back what the first run saved. Once the file is
    // damaged, vibration returns to its default, true.
    Boot();
    EXPECT_FALSE(RunLua(vibration).To<bool>());
    Files::Write(options.dataFolder + "/Preferences.json", "{ cut sho");
    Boot();
    EXPECT_TRUE(RunLua(vibration).To<bool>());
    EXPECT_GE(log.Take("Preferences.json"), 1);
}

TEST_F(LuaHost, AnEnvironmentThatIsStillHeldIsClosedByForceAfterThreeAttempts) {
    Boot();
    // This reference to a Lua function keeps the environment in use. Closing is tried three times,
    // counting down from 2 to 0, and then forced; after that held tests false, and calling it does
    // nothing instead of raising.
    const auto held = RunLua("return function() error('called') end").To<Action>();
    ChangeScene("ScenePatch", true);
    for (const char* line : {"later: 2", "later: 1", "later: 0", "LuaEnv force disposed."})
        EXPECT_EQ(log.Take(LogChannel::Warning, line), 1) << line;
    EXPECT_FALSE(held);
    held();
}

class ScriptComponents : public ClientTest {
protected:
    void SetUp() override {
        // The script runs in an environment of its own, so the hooks go to _ENV while the record
        // goes to _G, where TakeCalls reads and clears it. Hooks that receive a delta also note
        // its value.
        AddScript("Recorder", R"(
            _G.calls = (calls or "") .. "run "
            for _, hook in ipairs { "Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate", "OnDisable", "OnDestroy" } do
                _ENV[hook] = function(delta) _G.calls = calls .. hook .. (delta and ("(%.2f) "):format(delta) or " ") end
            end)");
    }

    static std::string TakeCalls() { return RunLua("local taken = calls; calls = ''; return taken").ToString(); }
};

TEST_F(ScriptComponents, HooksReachTheScriptInOrderWithTheGameDelta) {
    Boot();
    RunLua(R"(
        local bridge = Host.VEXA.Lua.LuaManager.Instance.Bridge
        local create = bridge.CreateSandbox
        function bridge.CreateSandbox(injector) calls = (calls or "") .. "create "; return create(injector) end
        function bridge.DestroySandbox() calls = calls .. "destroy " end)");
    SceneObject& object = SceneObject::Create("Scripted");
    LuaBehaviour::AttachLua(object, "Recorder");
    EXPECT_EQ(TakeCalls(), "create run Awake OnEnable ");

    VEXA::Utility::Timer::SetTimeScalePercent(200);
    // At 200 percent this frame lasts 0.04 s of game time. FixedUpdate runs twice in it, and both
    // calls get that same frame delta.
    Frames();
    EXPECT_EQ(TakeCalls(), "Start FixedUpdate(0.04) FixedUpdate(0.04) Update(0.04) LateUpdate(0.04) ");
    // Changing the script replaces the sandbox, but the behaviour goes on calling the hooks it
    // took from the first one, as the calls at destruction show.
    object.GetComponent<LuaInjector>()->UpdateScript("");
    EXPECT_EQ(TakeCalls(), "destroy create ");
    object.DestroyNow();
    EXPECT_EQ(TakeCalls(), "OnDisable OnDestroy destroy ");
}

TEST_F(ScriptComponents, AScriptsMistakesAreLoggedAndHarmNobodyElse) {
    AddScript("Faulty", "function Update() error('in a hook') end; function LateUpdate() _G.late = true end");
    AddScript("Broken", "error('while loading')");
    AddScript("GoesAtOnce", "sceneObject:DestroyNow()");
    AddScript("GoesOnWaking", "function Awake() sceneObject:DestroyNow() end; function Update() error('dead') end");
    Boot();
    for (const char* script : {"Faulty", "Broken", "Missing", "GoesAtOnce", "GoesOnWaking"})
        LuaBehaviour::AttachLua(SceneObject::Create(script), script);
    SceneObject::Create("No injector").AddComponent<LuaBehaviour>();
    // Faulty fails in both frames, yet its LateUpdate still runs. The last two scripts destroy
    // their own object, one while loading and one in Awake, which must not disturb the frames that
    // follow.
    Frames(2);
    EXPECT_EQ(log.TakeErrors("|Error|Error]\nEngine.ScriptError: Faulty:1: in a hook"), 2);
    EXPECT_EQ(log.TakeErrors("Broken:1: while loading"), 1);
    EXPECT_EQ(log.TakeErrors("Failed to load lua script: Missing"), 1);
    RunLua("assert(late and LateUpdate == nil)");
}

TEST_F(ScriptComponents, AScriptedFrameDoesNotAllocate) {
    AddScript("Busy", "local sum = 0; function Update(delta) sum = sum + delta end");
    Boot();
    Frames(2);
    // A frame without scripts gives the measure. The two frames run after attaching let Start and
    // other first-time work finish before the second count.
    const std::size_t without = AllocationsOf([&] { Frames(); });
    for (int i = 0; i < 10; ++i) LuaBehaviour::AttachLua(SceneObject::Create("Busy"), "Busy");
    Frames(2);
    EXPECT_EQ(AllocationsOf([&] { Frames(); }), without);
}

TEST_F(ScriptComponents, InjectionsArriveInTheirGaskets) {
    // Title is read while the script loads, so injections must be in place before it runs. They
    // also take precedence over the global Title set below.
    AddScript("Panel", "seenWhileLoading = Title.level");
    AddTemplate("Panel", R"({
        "components": [{"$type": "VEXA.Lua.LuaInjector", "m_luaScriptPath": "Panel", "m_injections": [
            {"gasketName": "Title", "componentName": "level", "target": "#level"},
            {"gasketName": "Title", "componentName": "object", "target": "#Child"},
            {"gasketName": "Empty", "componentName": "nothing"}]}],
        "children": [{"name": "Child", "components": [{"$type": "LevelController", "$id": "level"}]}]})");
    Boot();
    RunLua(R"(
        Title = "a global of the same name"
        local panel = Host.VEXA.Asset.AssetManager.Instance:InstantiateTemplate("Panel")
        local sandbox, child = panel:GetComponent("VEXA.Lua.LuaInjector").Sandbox, panel.transform:Find("Child")
        assert(sandbox.seenWhileLoading == child:GetComponent("LevelController"))
        assert(sandbox.Title.transform == child and sandbox.Title.object == child.sceneObject and not sandbox.Empty))");
    // The entry for Empty has no target, so it is logged and leaves no gasket behind.
    EXPECT_EQ(log.Take(LogChannel::Warning, "injectionEntry.target :  not handlered"), 1);
}

TEST_F(ScriptComponents, ARunnerCallsBackAfterItsWaitUnlessItIsShutDown) {
    Boot();
    // A nil wait takes one frame, and 0.06 s takes three frames of 20 ms. The 0.1 s wait would
    // need five, but ShutdownAll comes after four, and the four further frames show that its
    // callback stays silent.
    PlayLua(R"(
        local Timer, Wait, Runner = Host.VEXA.Utility.Timer, Host.Engine.Wait, Host.VEXA.Lua.RoutineRunner
        local runner, start, ended = Host.Engine.SceneObject():AddComponent(Runner), Timer.frameCount, {}
        local function note() ended[#ended + 1] = Timer.frameCount - start end
        runner:YieldAndCallback(nil, note)
        runner:YieldAndCallback(Host.GameGlobal.Instance:DelayInvokeInFrames(2), note)
        runner:YieldAndCallback(Wait.Seconds(0.06), note)
        runner:YieldAndCallback(Wait.Seconds(0.1), note)
        require("Framework/Async").Frames(4)
        Runner.ShutdownAll()
        require("Framework/Async").Frames(4)
        assert(table.concat(ended, " ") == "1 2 3", table.concat(ended, " ")))",
            FrameBudget());
}

} // namespace
} // namespace Test
