/*
 * Boots the client with small generated lists of managers and checks the order in which they come
 * up, are released and go down. StepLogger stands in for a manager: each of its tasks logs its
 * beginning and its end a frame apart and may then fail. The fixture writes its templates, names
 * them as basements or dynamics in the root template, and reads the logged steps back as one
 * string. A test that configures the root does so before Boot. Other tests cover a reset, scenes
 * with few managers, and singletons that live as long as a scene.
 */
#include "core/managers/GameGlobal.h"
#include "core/managers/ShortTermSingleton.h"
#include "core/time/AsyncBehaviour.h"
#include "engine/base/types/Type.h"
#include "support/ClientTest.h"

namespace Test {

using namespace Engine;
using namespace VEXA::Utility;

/// Logs its steps, each of which takes a frame and then fails if it is told to.
class StepLogger final : public SingletonBehaviour<StepLogger> {
public:
    static void Describe(Type<StepLogger>& type) {
        DescribeManager(type).Field("label", &StepLogger::m_label).Field("fails", &StepLogger::m_fails);
    }

private:
    // The two halves of a step are logged on either side of a frame's wait, so managers that ran
    // side by side would show: "init a(init b() ) " instead of "init a() init b() ". The failure
    // comes after the closing half, so a failing manager still leaves a whole step.
    Task<> Take(std::string step) {
        Log::Information(fmt::format("step:{} {}(", step, m_label));
        co_await AsyncBehaviour::NextUpdate();
        Log::Information("step:) ");
        if (m_fails) throw Error("{} failed", m_label);
    }
    Task<> InitSingleton() override { return Take("init"); }
    Task<> UninitSingleton() override { return Take("uninit"); }
    Task<> ReleaseCache() override { return Take("release"); }

    std::string m_label;
    bool m_fails = false;
};
ENGINE_REGISTER(StepLogger);

struct SceneScratch final : ShortTermSingleton<SceneScratch> {
    static void Describe(Type<SceneScratch>& type) { DescribeSingleton(type).Field("size", &SceneScratch::size); }
    // Stays 0 in a bare instance and is 3 in the one from the template, which tells the two apart.
    int size = 0;
};
ENGINE_REGISTER(SceneScratch);

namespace {

class Managers : public ClientTest {
protected:
    void SetUp() override {
        // The label is a std::string so that the comparison with "bad" compares text and not
        // pointers. It prints as true or false, which is valid JSON, so only "bad" fails.
        for (const std::string label : {"a", "b", "bad"})
            for (const char* area : {"Resources", "Assets"})
                Author(fmt::format("{}/{}.json", area, label),
                       fmt::format(R"({{"components": [{{"$type": "Test.StepLogger", "label": "{}", "fails": {}}}]}})",
                                   label, label == "bad"));
    }

    // Both arguments are pasted between the brackets of a JSON array, so they must be quoted names
    // separated by commas. Doubled braces come out of fmt as single ones.
    void Configure(std::string_view basements, std::string_view dynamics) const {
        Author("Resources/GameGlobal.json", fmt::format(R"({{"components": [
            {{"$type": "GameGlobal", "m_organizer": "#"}},
            {{"$type": "VEXA.Utility.SingletonOrganizer", "m_basements": [{}], "m_dynamics": [{}]}}]}})",
                                                        basements, dynamics));
    }

    // Joins the steps since the last call: "step:init a(" and "step:) " give "init a() ". The size
    // of the literal counts its closing zero, hence the minus one.
    std::string TakeSteps() {
        std::string steps;
        for (const std::string& line : log.Lines())
            if (line.starts_with("step:")) steps += line.substr(std::size("step:") - 1);
        // Removes what was just read, so that the next call starts with newer steps.
        log.Take("step:");
        return steps;
    }
};

TEST_F(Managers, ComeUpOneAtATimeAndGoDownInReverseWhateverADynamicDoes) {
    AddTemplate("Plain", R"({"name": "Plain"})");
    // The dynamics hold one that fails, one without a template, one without a manager component
    // and one that works. The last must still come up.
    Configure(R"("a", "Managers/AssetManager")", R"("bad", "Missing", "Plain", "b")");
    Boot();
    EXPECT_EQ(TakeSteps(), "init a() init bad() init b() release b() release bad() release a() ");
    EXPECT_EQ(log.TakeErrors("Plain has no SingletonBehaviourBase attached"), 1);

    const auto root = GameGlobal::Instance();
    // Managers that already stand are not initialised again, and a second Uninit finds nothing to
    // do: the steps below show one round of uninit and no init.
    Await(root->Init());
    Await(root->Uninit(), FrameBudget());
    Await(root->Uninit(), FrameBudget());
    EXPECT_EQ(TakeSteps(), "uninit b() uninit bad() uninit a() ");
    // One failure each from init, release and uninit of "bad". They are logged and do not reach
    // the awaiting caller.
    EXPECT_EQ(log.TakeErrors("|Assert]\nEngine.Error: bad failed"), 3);
    EXPECT_EQ(root->GetTransform().ChildCount(), 0);
    EXPECT_FALSE(StepLogger::Instance());
    EXPECT_FALSE(GameGlobal::Instance()->IsReady());
}

TEST_F(Managers, AFailingBasementEndsTheStartUp) {
    Configure(R"("a", "bad", "Managers/AssetManager")", R"("b")");
    EXPECT_ANY_THROW(Boot());
    EXPECT_EQ(TakeSteps(), "init a() init bad() ");
    EXPECT_EQ(log.TakeErrors("Unhandled error: bad failed"), 1);
    // The objects of "a" and "bad" stay under the root, since a failed start undoes nothing. The
    // asset manager is listed after them and was never made.
    EXPECT_EQ(GameGlobal::Instance()->GetTransform().ChildCount(), 2);
    EXPECT_FALSE(GameGlobal::Instance()->IsReady());
}

TEST_F(Managers, WithoutTheAssetManagerThereAreNoDynamics) {
    Configure("", R"("b")");
    Boot();
    EXPECT_EQ(TakeSteps(), "");
    // The lack is reported and "b" is left out, but Boot itself succeeds.
    EXPECT_EQ(log.TakeErrors("AssetManager is not available"), 1);
}

TEST_F(Managers, AChangeAskedForDuringAResetWaitsForIt) {
    Configure(R"("a", "Managers/AssetManager")", R"("b")");
    AddScene("Lobby", R"({"$type": "SceneLobby"})");
    Boot();
    // Lets the start-up finish its release steps, so that dropping the steps afterwards leaves
    // only those of the reset.
    Frames(5);
    TakeSteps();
    GameGlobal::Instance()->ResetGame();
    // The reset needs at least four frames for its two uninit and two init steps, so the scene
    // change is asked for in the middle of it.
    Frames(2);
    ChangeScene("Lobby");
    EXPECT_EQ(TakeSteps(), "uninit b() uninit a() init a() init b() release b() release a() ");
    EXPECT_EQ(log.Take("Entering scene: SceneLobby"), 1);
}

TEST_F(Managers, ScenesDoWithoutTheWindowSoundAndEffectManagers) {
    Configure(R"("Managers/AssetManager", "Managers/LuaManager", "Managers/XlsxManager")", "");
    AddScene("Login", R"({"$type": "SceneLogin", "m_bgm": "Calm"})");
    AddScene("Lobby", R"({"$type": "SceneLobby", "m_bgm": "Calm"})");
    AddScene("Fight", R"({"$type": "SceneFight", "m_bgm": "Wild"})");
    Boot();
    ASSERT_TRUE(GameGlobal::Instance()->IsReady());
    for (const std::string scene : {"Login", "Lobby", "Fight"}) {
        const std::string key = fmt::format("SceneContext/Scene{}", scene);
        // Entering the scene uses up the data stored under its key, which is why it reads as none
        // afterwards.
        GameGlobal::Instance()->SetData(key, "Shop, Mail");
        ChangeScene(scene);
        EXPECT_EQ(log.Take(fmt::format("Entering scene: Scene{}", scene)), 1);
        EXPECT_TRUE(GameGlobal::Instance()->GetData(key).IsNone()) << scene;
    }
    ChangeScene("Lobby");
    EXPECT_EQ(log.Take("Exiting scene: SceneFight"), 1);
}

TEST_F(Managers, AShortTermSingletonComesFromItsTemplateOrIsBareAndGoesWithTheScene) {
    Boot();
    // WeakInstance only looks, while Instance creates on demand, so this check has to come first.
    EXPECT_FALSE(SceneScratch::WeakInstance());
    EXPECT_EQ(SceneScratch::Instance().Name(), "SceneScratch");
    EXPECT_EQ(SceneScratch::WeakInstance(), &SceneScratch::Instance());
    EXPECT_EQ(log.Take("ShortTerm"), 0);
    ChangeScene("ScenePatch");
    EXPECT_FALSE(SceneScratch::WeakInstance());

    AddTemplate("Singleton/ShortTerm/SceneScratch", R"({"components": [{"$type": "Test.SceneScratch", "size": 3}]})");
    Boot();
    EXPECT_EQ(SceneScratch::Instance().size, 3);
}

} // namespace
} // namespace Test
