/*
 * Checks how the application starts, quits and starts over. Booting has to bring up the managers,
 * run the global script and reach the first scene, but not before a render pipeline is selected.
 * The reset tests fill the script environment with registrations and unfinished tasks, load the
 * first scene with a total reset, and check that the old environment closes and that nothing piles
 * up.
 */
#include "core/lua/LuaManager.h"
#include "core/managers/GameGlobal.h"
#include "engine/base/ObjectTable.h"
#include "engine/base/types/Type.h"
#include "engine/graphics/drawing/Graphics.h"
#include "engine/scene/Scene.h"
#include "support/ClientTest.h"

namespace Test {

/// Notes what the root manager says while the application shuts down.
struct QuitWatcher final : Engine::Component {
    static void Describe(Engine::Type<QuitWatcher>& type) { type.Base<Component>(); }
    void OnDestroy() override { *wasQuitting = GameGlobal::IsApplicationQuiting(); }

    // Shared, because the component is gone by the time the test reads it. The optional tells
    // "never destroyed" from "destroyed while not quitting".
    std::shared_ptr<std::optional<bool>> wasQuitting = std::make_shared<std::optional<bool>>();
};
ENGINE_REGISTER(QuitWatcher);

namespace {

using namespace Engine;
using VEXA::Lua::LuaManager;

class StartUp : public ClientTest {};

TEST_F(StartUp, BringsUpTheManagersAndTheGlobalScriptAndReachesTheFirstScene) {
    // Awake records whether the pool was there, so the script must run after the managers have
    // come up.
    AddScript("Manager/GameGlobal", "function Awake() _G.sawPool = Host.VEXA.SceneObjectPool.Instance ~= nil end");
    Boot();
    EXPECT_EQ(Scene::ActiveName(), "ScenePatch");
    EXPECT_TRUE(GameGlobal::Instance()->IsReady());
    EXPECT_TRUE(Application::RunsInBackground());
    EXPECT_EQ(LuaManager::Instance()->Name(), "(Singleton)_LuaManager");
    RunLua("assert(sawPool)");
}

TEST_F(StartUp, TheRootKnowsWhenTheApplicationQuits) {
    Boot();
    // Keeps the shared value and not the component, which Stop destroys.
    const auto wasQuitting = SceneObject::Create("Watcher").AddComponent<QuitWatcher>().wasQuitting;
    EXPECT_FALSE(GameGlobal::IsApplicationQuiting());
    Stop();
    EXPECT_EQ(*wasQuitting, true);
}

TEST_F(StartUp, WaitsForTheRenderPipeline) {
    Start();
    RenderPipelineAsset* pipeline = Graphics::PipelineAsset();
    // Taken away before the first frames run. Five frames then pass without a root, and the start
    // goes on once the pipeline is back.
    Graphics::SelectPipeline(nullptr);
    Frames(5);
    EXPECT_FALSE(GameGlobal::Instance());
    Graphics::SelectPipeline(pipeline);
    RunUntil([] { return Scene::ActiveName() == "ScenePatch"; });
}

TEST_F(StartUp, ATotalResetClosesTheScriptsAtOnceAndLeavesNothingBehind) {
    // Every line leaves something behind that ties C++ to the scripts: event handlers, a repeating
    // call, a binding, a pending timer and a coroutine without an end. A reset has to let go of
    // them all.
    AddScript("Manager/GameGlobal", R"(
        local function ignore() end
        local root, SceneManager = Host.GameGlobal.Instance, Host.VEXA.Scene.SceneManager
        function Update() end
        root:RegisterEventAuto("Ping", function() _G.pings = (pings or 0) + 1 end)
        root:RepeatInvokeInSeconds(1, ignore, -1)
        Host.VEXA.Asset.AssetManager.Instance:Bind("Key", ignore)
        Host.VEXA.Native.NativeInterface.Instance:RegisterEventAuto("Native/OnVolumeChange", ignore)
        Host.VEXA.Utility.AsyncBehaviour.ForSeconds(1000).OnComplete:Add(ignore)
        SceneManager.PostSceneLoad:Add(function(name) print("entered " .. name) end)
        require("Framework/Async").Run(function() while true do coroutine.yield() end end))");
    Boot();
    const auto root = GameGlobal::Instance();
    // Counted after the start-up, as the level to which each round must return. One object left
    // per reset would already show in the first round.
    const std::size_t objects = ObjectTable::LiveCount();

    for (int round = 0; round < 3; ++round) {
        const auto lua = LuaManager::Instance();
        // Drops the message of the previous entry, so that the count below covers this round
        // alone.
        log.Take("entered ScenePatch");
        RunLua("stale = true; Host.VEXA.Scene.SceneManager.LoadScene('ScenePatch', true, error)");
        Frames(10);

        // The manager of the scripts is replaced, while the root object lives on through each
        // reset.
        EXPECT_FALSE(lua);
        EXPECT_EQ(GameGlobal::Instance(), root);
        EXPECT_EQ(log.Take("LuaEnv dispose succeed."), 1);
        EXPECT_EQ(log.Take("entered ScenePatch"), 1);
        EXPECT_EQ(ObjectTable::LiveCount(), objects);
        root->TriggerEvent("Ping");
        // The global set before the reset is gone, and one handler answered the event: the new
        // script's.
        RunLua("assert(not stale and pings == 1)");
    }
    EXPECT_EQ(log.Take("LuaEnv"), 0);
}

TEST_F(StartUp, ATaskThatOutlastsTheScriptsNeitherKeepsThemOpenNorCallsThem) {
    Boot();
    // The task ends after the environment that started it. Its two callbacks may not hold that
    // environment open, and neither may be called once it is closed.
    RunLua("Host.VEXA.Scene.SceneManager.LoadSceneViaTransition('ScenePatch', true):Then(error, error)");
    Frames(10);
    EXPECT_EQ(log.Take("LuaEnv dispose succeed."), 1);
    EXPECT_EQ(Scene::ActiveName(), "ScenePatch");
}

} // namespace
} // namespace Test
