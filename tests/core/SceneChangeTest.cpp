/*
 * Follows scene changes from the request to the callback: the order of events, superseded and
 * failed changes, the reset of the game and the ticking of scenes. The fixture authors a town, an
 * arena with a level, and a scene whose entry waits for the test, and boots the client. Printed
 * and logged messages serve as the record of what happened. ChangeScene carries a change through,
 * whereas LoadScene only begins one, so tests that need a change in flight use the latter.
 */
#include "core/managers/GameGlobal.h"
#include "core/scene/ISceneBase.h"
#include "core/scene/SceneManager.h"
#include "core/time/AsyncBehaviour.h"
#include "core/time/Timer.h"
#include "engine/base/types/Type.h"
#include "engine/scene/Scene.h"
#include "support/ClientTest.h"

namespace Test {

using namespace Engine;
using VEXA::Scene::SceneManager;
using VEXA::Utility::Timer;

/// Its entry lasts until it is let in.
struct GatedScene final : VEXA::Scene::ISceneBase<GatedScene> {
    static void Describe(Type<GatedScene>& type) { DescribeScene(type); }

    // The change stays unfinished until the test completes or fails the gate.
    Task<> Enter() override { return gate.GetTask(); }
    void Tick(float delta) override { ticked += delta; }
    void LateTick(float delta) override { ticked += delta; }

    TaskSource<> gate;
    // Both ticks add to it, so a frame counts twice.
    float ticked = 0;
};
ENGINE_REGISTER(GatedScene);

namespace {

using testing::ElementsAre;

class SceneChange : public ClientTest {
protected:
    void SetUp() override {
        AddScene("Town", R"({"$type": "SceneLobby"})");
        AddScene("Arena", R"({"$type": "SceneFight"}, {"$type": "LevelController"})");
        AddScene("Gated", R"({"$type": "Test.GatedScene"})");
        AddRows("SceneConfig", R"([{"sceneName": "SceneLobby", "fixedFrameRate": 45}])");
        // The line it prints marks the end of a level, so tests can check that this happens, and
        // happens once.
        AddScript("Logic/Level/LevelControllerManager", "return { SceneUninit = function() print('level ends') end }");
        Boot();
    }

    /// The messages from now on, without their headings and without the asset manager's.
    auto Listen() {
        // Remembers how many lines there are now and skips that many later. Nothing may be taken
        // from the log in between, or the count would no longer fit.
        return [this, known = log.Lines().size()] {
            std::vector<std::string> lines = log.Lines();
            lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(known));
            std::erase_if(lines, [](const std::string& line) { return line.find("|Asset]") != std::string::npos; });
            // Cuts each message after its first line break. Without one, find gives npos, which
            // wraps to 0 when 1 is added, and the line stays whole.
            for (std::string& line : lines) line.erase(0, line.find('\n') + 1);
            return lines;
        };
    }
};

TEST_F(SceneChange, LeadsThroughTheTransitionSceneStepByStep) {
    ChangeScene("Arena");
    const auto heard = Listen();
    // The clock is stopped first to show that LoadScene sets it back to 100 at once and not at the
    // end of the change. The two collecting functions are replaced by prints, which makes their
    // place in the order visible.
    PlayLua(R"(
        local SceneManager, Timer, done = Host.VEXA.Scene.SceneManager, Host.VEXA.Utility.Timer
        for _, event in ipairs { "PreSceneUnload", "PostSceneUnload", "PreSceneLoad", "PostSceneLoad" } do
            SceneManager[event]:Add(function(name) print(event .. " " .. name) end)
        end
        function Host.VEXA.Lua.LuaManager.Instance.Bridge.CollectGarbage() print("release") end
        function collectRefPool() print("collectRefPool") end
        Timer.timeScalePercent = 0
        SceneManager.LoadScene("Town", false, function(name) done = name end)
        assert(Timer.timeScalePercent == 100)
        assert(require("Framework/Async").Until(function() return done end) == "Town")
        local scene = Host.VEXA.Scene.SceneBase.CurrentScene
        assert(scene == Host.SceneLobby.Instance and not Host.SceneFight.Instance)
        assert(scene:GetConfig().fixedFrameRate == 45))",
            FrameBudget());
    // The old scene exits between its two unload events. Memory is released while only the
    // transition scene stands, and the pool of references is collected after the new scene has
    // been announced.
    EXPECT_THAT(heard(),
                ElementsAre("PreSceneUnload Arena", "level ends", "Exiting scene: SceneFight", "PostSceneUnload Arena",
                            "PreSceneLoad SceneTransition", "PostSceneLoad SceneTransition", "release",
                            "PreSceneUnload SceneTransition", "PostSceneUnload SceneTransition", "PreSceneLoad Town",
                            "Entering scene: SceneLobby", "PostSceneLoad Town", "collectRefPool"));
}

TEST_F(SceneChange, ANewChangeSupersedesOneAtAnyOfItsSteps) {
    // Waiting 0, 1 or 2 frames catches the first change at different steps.
    for (int framesBetween = 0; framesBetween < 3; ++framesBetween) {
        ChangeScene("Arena");
        log.Take("level ends");
        SceneManager::LoadScene("Gated", false, [](const std::string&) { ADD_FAILURE() << "superseded"; });
        Frames(framesBetween);
        // The gate is copied before the next change, which may destroy its scene. If the scene
        // does not exist yet, an unrelated source takes its place.
        const TaskSource<> gate = GatedScene::Instance() ? GatedScene::Instance()->gate : TaskSource<>();
        ChangeScene("Town");
        // Letting the superseded scene in late must not bring it back or run its callback.
        gate.Complete();
        Frames(5);
        EXPECT_EQ(Scene::ActiveName(), "Town");
        // Two changes were asked for, but the arena is left only once.
        EXPECT_EQ(log.Take("level ends"), 1);
    }
}

TEST_F(SceneChange, AFailureEndsTheChangeAndAnUnknownSceneNeverBeginsIt) {
    const auto callback = [](const std::string&) { ADD_FAILURE() << "the change failed"; };
    ChangeScene("Town");
    // The name is checked before anything is unloaded, so Town stays active and the callback is
    // not called.
    SceneManager::LoadScene("Nowhere", true, callback);
    Frames(5);
    EXPECT_EQ(log.TakeErrors("there is no scene named 'Nowhere'"), 1);
    EXPECT_EQ(Scene::ActiveName(), "Town");

    SceneManager::LoadScene("Gated", false, callback);
    Frames(5);
    // A failing entry is logged once, and the callback, which reports success only, stays silent.
    GatedScene::Instance()->gate.Fail(std::make_exception_ptr(Error("no entry")));
    GatedScene::Instance()->DestroyNow();
    Frames(5);
    EXPECT_EQ(log.TakeErrors("no entry"), 1);
}

TEST_F(SceneChange, ResetGameBeginsInTheNextFrame) {
    ChangeScene("Town");
    RunLua("require('Framework/Store').shared.Emit('ResetGame')");
    // Nothing is left in the frame of the request, so the script that asked has finished before
    // its environment is closed.
    EXPECT_EQ(log.Take("Exiting scene"), 0);
    Frames();
    EXPECT_EQ(log.Take("Exiting scene: SceneLobby"), 1);
    Frames(5);
    EXPECT_EQ(Scene::ActiveName(), "ScenePatch");
    EXPECT_EQ(log.Take("LuaEnv dispose succeed."), 1);
}

TEST_F(SceneChange, ASceneTicksWithTheGameClockButNotBeforeTheManagersStand) {
    auto& scene = SceneObject::Create("Scene").AddComponent<GatedScene>();
    Frames();
    Timer::SetTimeScalePercent(0);
    Frames();
    // A frame lasts 0.02 seconds and is added by both ticks, which gives 0.04. The second frame
    // runs at scale 0 and adds nothing.
    EXPECT_FLOAT_EQ(scene.ticked, 0.04f);

    Await(GameGlobal::Instance()->Uninit());
    // With the managers down the newcomer is refused, and the first scene remains both the
    // instance and the current scene.
    SceneObject::Create("Too early").AddComponent<GatedScene>();
    EXPECT_EQ(log.TakeErrors("GameGlobal is not ready, game terminates"), 1);
    EXPECT_EQ(GatedScene::Instance(), &scene);
    EXPECT_EQ(GatedScene::CurrentScene(), &scene);
}

TEST_F(SceneChange, TheFightSceneServesTheLevelScripts) {
    ChangeScene("Arena");
    // The level gets its frame time in milliseconds: 20, then 0 once the clock stands still. Only
    // the callback assigned last runs in the late update, and only once; "error" fills the slot
    // wherever a call would be wrong. LoadData is a routine that needs one frame. AddTestActor has
    // to work on a list of the engine as well as on a plain Lua table.
    PlayLua(R"(
        local scene, calls = Host.SceneFight.Instance, {}
        local level = scene:GetComponent("LevelController")
        local function note(what) calls[#calls + 1] = what end
        level.levelUpdate = note
        level.delayToLateUpdate = error
        level.delayToLateUpdate = function() note("late"); level.delayToLateUpdate = error end
        coroutine.yield()
        Host.VEXA.Utility.Timer.timeScalePercent = 0
        coroutine.yield()
        assert(table.concat(calls, " ") == "20 late 0")

        local loading = scene:StartRoutine(scene:LoadData("Stage"))
        assert(loading.isRunning)
        coroutine.yield()
        assert(not loading.isRunning)

        local input, list = Host.InitGameInput(), {}
        Host.SceneFight.AddTestActor(input.actors, 7, 2)
        Host.SceneFight.AddTestActor(list, 8, 3)
        assert(#input.actors == 1 and list[1].wquality == 3))",
            FrameBudget());
}

} // namespace
} // namespace Test
