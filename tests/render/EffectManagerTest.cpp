/*
 * Checks how effects are pooled, placed, timed and stopped through the effect manager, from Lua
 * and from C++. SetUp adds three effects and boots; a test then plays them by name, moves time on
 * with Frames or Seconds, and reads how far their parts have got. An instance is in its group's
 * active list while it plays, goes back to the group when its life or tail is over, and is taken
 * from there by later plays. Expected times add up from the delays, durations and particle
 * lifetimes in SetUp.
 */
#include "engine/particles/ParticleEmitter.h"
#include "render/vfx/EffectGroup.h"
#include "render/vfx/VFXEffectPlayer.h"
#include "support/EffectTest.h"

namespace Test {
namespace {

using namespace Engine;
using namespace VEXA::VFX;

class PooledEffects : public EffectTest {
protected:
    void SetUp() override {
        AddScene("Elsewhere");
        // Has no hub component, so that playing NoHub by name fails after the template is found.
        AddTemplate("Effect/Prefab/NoHub", "{}");
        AddTemplate("Sided", R"({"$type": "Engine.Material", "shader": "Shaders/VEXA/Transparent",
                                 "properties": {"_Cull": 2}})");
        // The height equals the seconds played, which lets the tests read the clip and the
        // animator as clocks.
        AddTemplate("Rise", R"({"$type": "Engine.AnimationClip", "tracks": [
            {"property": "localPosition.y", "curve": [[0, 0, 1, 1], [10, 10, 1, 1]]}]})");
        AddEffect("Late", R"("m_delay": 0.5, "m_duration": 1, "m_instantStop": true, "m_renderers": ["#"])",
                  R"({"$type": "Engine.MeshRenderer"})");
        // Inner starts 0.2 seconds after Outer. Both hubs also list themselves as sub-hubs, which
        // must not lead to endless recursion.
        AddEffect("Outer", R"("m_duration": 1, "m_maxParticleLifetime": 0, "m_subEffectHubs": ["#Inner", "#"])", "",
                  R"({"name": "Inner", "components": [
                      {"$type": "VEXA.VFX.VFXEffectHub", "m_alwaysUpdate": false, "m_delay": 0.2,
                       "m_particles": ["#"], "m_subEffectHubs": ["#"]},
                      {"$type": "Engine.ParticleEmitter", "rate": 50, "loop": true}]})");
        // One part of each kind, with a life of 1 + 0.5 = 1.5 seconds, a figure that the tests
        // below build on.
        AddEffect("Puff", R"("m_duration": 1, "m_maxParticleLifetime": 0.5, "m_alwaysUpdate": false,
                             "m_renderers": ["#"], "m_particles": ["#Smoke"], "m_animations": ["#Clip"],
                             "m_animators": ["#States"])",
                  R"({"$type": "Engine.MeshRenderer", "materials": ["Sided"]})", R"(
            {"name": "Smoke", "components": [{"$type": "Engine.ParticleEmitter", "rate": 50, "loop": true},
                                             {"$type": "Engine.ParticleRenderer", "materials": ["Sided"]}]},
            {"name": "Clip", "components": [{"$type": "Engine.ClipPlayer", "clip": "Rise"}]},
            {"name": "States", "components": [{"$type": "Engine.Animator",
                                               "states": [{"name": "Up", "clip": "Rise"}]}]})");
        Boot();
    }

    static bool IsOut(const Hub& hub) {
        const auto& out = Effects().AcquireEffectGroup(hub.hubName, false)->GetActiveList();
        return std::ranges::find(out, &hub) != out.end();
    }

    static ParticleEmitter& EmitterOf(const Hub& hub) {
        return *hub.GetSceneObject().GetComponentInChildren<ParticleEmitter>(true);
    }

    static float HeightOf(const Hub& hub, std::string_view child) {
        return hub.GetTransform().Find(child)->LocalPosition().y;
    }

    // Counts whole frames, and gives up after 500 so that a condition that never comes true fails
    // the comparison instead of hanging the test.
    double SecondsUntil(const std::function<bool()>& done) {
        int frames = 0;
        for (; !done() && frames < 500; ++frames) Frames();
        return frames * std::chrono::duration<double>(FrameLength).count();
    }

    double SecondsUntilBack(const Hub& hub) {
        return SecondsUntil([&] { return !IsOut(hub); });
    }

    static constexpr double TwoFrames = 0.045;
};

// They return in the order third, second, first. With third destroyed, second is the oldest one
// waiting and is played before first.
TEST_F(PooledEffects, TheInstanceThatReturnedFirstPlaysNextAndADestroyedOneNever) {
    Hub &first = Play("Puff"), &second = Play("Puff"), &third = Play("Puff");
    for (Hub* hub : {&third, &second, &first}) EXPECT_FALSE(Effects().StopEffect(hub, true));
    EXPECT_FALSE(Effects().RecycleFromGroup(&first));
    EXPECT_EQ(first.Name(), "Puff");
    third.GetSceneObject().DestroyNow();
    EXPECT_EQ(&Play("Puff"), &second);
    EXPECT_EQ(&Play("Puff"), &first);

    // CheckInactive collects an instance that was switched off without a stop, and leaves the
    // running one out.
    first.DisableSelf();
    Effects().AcquireEffectGroup("Puff", false)->CheckInactive();
    EXPECT_FALSE(IsOut(first));
    EXPECT_TRUE(IsOut(second));
}

TEST_F(PooledEffects, ScriptsPlaceBindAndSortInstances) {
    // The free instance is placed through the target, 10 + 2 * 1 = 12, but keeps its own scale of
    // 3 and stays there. The bound one takes the target's scale of 2 and follows it to 20, until
    // the unbinding leaves it behind.
    RunLua(R"(
        local Sorting = Host.Layers.SortingLayer
        local target = Host.Engine.SceneObject().transform
        target.localPosition, target.localScale = {10, 0, 0}, {2, 2, 2}
        local heard
        vfx.OnPostProcessEffect = function(hub, layer, order) heard = {layer, order, hub.transform.position.x} end

        local free = vfx:PlayEffect{name = 'Puff', target = target, localPosition = {1, 0, 0}, localScale = {3, 3, 3}}
        assert(heard[1] == Sorting.MidActor and heard[2] == 0 and heard[3] == 12)
        assert(free.transform.parent == vfx.RecycleRoot and free.transform.worldScale.x == 3)

        local param = Host.EffectPlayParamEx()
        param.name, param.target, param.bind, param.orderInLayer = 'Puff', target, true, 4
        local bound = vfx:PlayEffect(param)
        assert(heard[1] == Sorting.Default and heard[2] == 4 and bound.transform.worldScale.x == 2)
        target.localPosition = {20, 0, 0}
        vfx:UnbindEffect(bound)
        target.localPosition = {30, 0, 0}
        assert(bound.transform.position.x == 20 and free.transform.position.x == 12)

        vfx:PlayEffect{name = 'Puff', sortingLayer = 'NearEffect'}
        assert(heard[1] == Sorting.NearEffect)
        local hub = vfx:AcquireEffectGroup('Puff', false):Acquire()
        vfx:PlayEffectSimple(hub, {0, 0, 0}, {0, 0, 90}, {1, 1, 1}, target, false, true, 'ui', Sorting.NearScene, 7)
        assert(heard[2] == 7 and hub.Param.tag == 'ui' and math.abs(hub.transform.eulerAngles.z - 90) < 0.01)
    )");
}

TEST_F(PooledEffects, BadRequestsGiveNothingOrAnError) {
    // An unknown name still gets a group, though no instance. A callback may destroy the hub in
    // the middle of PlayEffect, which then returns nil.
    RunLua(R"(
        assert(vfx:PlayEffect{name = 'Unknown'} == nil and vfx:IsEffectGroup('Unknown'))
        assert(vfx:PlayEffect{name = 'NoHub'} == nil and vfx.RecycleRoot.childCount == 0)
        assert(vfx:StopEffect(nil, true) == false and vfx:RecycleFromGroup(nil) == false)
        vfx:PauseEffect(nil, true); vfx:UnbindEffect(nil); vfx:SetEffectTimeScale(2, nil)
        assert(not pcall(vfx.PlayEffect, vfx, nil) and not pcall(vfx.PlayEffectSimple, vfx, nil))

        vfx.OnPostProcessEffect = function(hub) hub.sceneObject:DestroyNow() end
        assert(vfx:PlayEffect{name = 'Puff'} == nil)
        vfx.OnPostProcessEffect = nil
        vfx:PlayEffect{name = 'Puff'}.OnStopComplete = function(hub) hub.sceneObject:DestroyNow() end
    )");
    Seconds(2);
    EXPECT_EQ(Effects().RecycleRoot()->ChildCount(), 0);
    Await(Effects().ReleaseCache(), FrameBudget());
    for (const char* name : {"Unknown", "NoHub", "Puff"}) EXPECT_FALSE(Effects().IsEffectGroup(name));
}

TEST_F(PooledEffects, AGracefulStopLetsParticlesFadeAndOnlyAnImmediateOneCallsBack) {
    int calls = 0;
    Hub& hub = Play("Puff");
    hub.OnStopComplete = [&](Hub*) { ++calls; };
    Seconds(0.2);
    Effects().StopEffect(&hub, false);
    EXPECT_FALSE(hub.GetComponent<Renderer>()->IsEnabled());
    EXPECT_FALSE(EmitterOf(hub).IsEmitting());
    EXPECT_FALSE(EmitterOf(hub).Particles().empty());
    // Only the m_maxParticleLifetime of 0.5 is left to wait for.
    EXPECT_NEAR(SecondsUntilBack(hub), 0.5, TwoFrames);
    EXPECT_FALSE(hub.IsOnActiveObject());
    EXPECT_EQ(calls, 0);

    // The same instance plays again with its callback still set, and an immediate stop calls it.
    Play("Puff").Stop(true, false);
    EXPECT_FALSE(IsOut(hub));
    EXPECT_EQ(calls, 1);
}

TEST_F(PooledEffects, TheTimeScaleOfATagReachesEveryPartUntilTheNextStart) {
    Hub& slow = Play("Puff");
    Hub& other = *RunLua("return vfx:PlayEffect{name = 'Puff', tag = 'ui', dontStop = true}").To<Hub*>();
    Effects().SetEffectTimeScale(0.5f, "");
    Seconds(0.8);
    EXPECT_NEAR(HeightOf(slow, "Clip"), 0.4f, Close);
    EXPECT_NEAR(HeightOf(slow, "States"), 0.4f, Close);
    EXPECT_NEAR(EmitterOf(slow).CycleTime(), 0.4f, Close);
    EXPECT_NEAR(HeightOf(other, "Clip"), 0.8f, Close);
    // A life of 1.5 lasts 3 seconds at half speed, of which 0.8 are over: 2.2 remain. The next
    // play of that instance is back at full speed.
    EXPECT_NEAR(SecondsUntilBack(slow), 2.2, TwoFrames);

    EXPECT_NEAR(SecondsUntilBack(Play("Puff")), 1.5, TwoFrames);
    EXPECT_TRUE(IsOut(other));
}

TEST_F(PooledEffects, APauseHoldsEveryPartAndDoesNotOutlastThePlay) {
    Hub& hub = Play("Puff");
    Seconds(0.2);
    Effects().PauseEffect(&hub, true);
    Seconds(3);
    ASSERT_TRUE(IsOut(hub));
    // Three clocks stopped at 0.2 each; the play below has three at 0.4. The 3 seconds of waiting
    // exceed the normal life, so the pause holds back the end as well.
    EXPECT_NEAR(HeightOf(hub, "Clip") + HeightOf(hub, "States") + EmitterOf(hub).CycleTime(), 0.6f, Close);

    Effects().StopEffect(&hub, true);
    ASSERT_EQ(&Play("Puff"), &hub);
    Seconds(0.4);
    EXPECT_NEAR(HeightOf(hub, "Clip") + HeightOf(hub, "States") + EmitterOf(hub).CycleTime(), 1.2f, Close);
}

TEST_F(PooledEffects, ARestartCancelsTheDelayTheTailAndTheTimeScale) {
    Hub& late = Play("Late");
    Seconds(0.3);
    // Were the scale of 0 or the 0.3 seconds already waited kept, the renderer would not come on
    // 0.5 seconds after the restart.
    late.SetTimeScale(0);
    late.Reactivate();
    EXPECT_NEAR(SecondsUntil([&] { return late.GetComponent<Renderer>()->IsEnabled(); }), 0.5, TwoFrames);
    EXPECT_NEAR(SecondsUntilBack(late), 1, TwoFrames);

    Hub& fading = Play("Puff");
    fading.Stop(false, false);
    fading.Reactivate();
    EXPECT_NEAR(SecondsUntilBack(fading), 1.5, TwoFrames);
}

TEST_F(PooledEffects, TheCallbackAtTheEndOfALifeCanStartTheNextPlay) {
    Hub& hub = Play("Puff");
    hub.OnStopComplete = [](Hub* ended) {
        // Cleared first, or each end would start another life. The next Play gets this same hub,
        // so it stays active for 2 * 1.5 = 3 seconds.
        ended->OnStopComplete = nullptr;
        Play("Puff");
    };
    EXPECT_NEAR(SecondsUntil([&] { return !hub.IsOnActiveObject(); }), 3, 2 * TwoFrames);
    EXPECT_FALSE(IsOut(hub));
}

TEST_F(PooledEffects, NestedHubsKeepTheirOwnTimeAndPauseWhileTheirRootGoesOn) {
    Hub& outer = Play("Outer");
    Seconds(0.1);
    EXPECT_FALSE(EmitterOf(outer).IsEmitting());
    Seconds(0.3);
    EXPECT_TRUE(EmitterOf(outer).IsEmitting());
    outer.Pause(true);
    EXPECT_TRUE(EmitterOf(outer).IsPaused());
    // The pause reaches Inner's emitter, yet the root's clock runs on: 1 - 0.4 = 0.6 is left.
    // Unlike Puff, Outer does not set m_alwaysUpdate to false.
    EXPECT_NEAR(SecondsUntilBack(outer), 0.6, TwoFrames);

    Play("Outer");
    Seconds(0.4);
    EXPECT_FALSE(EmitterOf(outer).Particles().empty());
}

TEST_F(PooledEffects, MirroringSwapsTheCullingOfOwnMaterialsButNotByWayOfZero) {
    Transform& actor = SceneObject::Create("Actor").GetTransform();
    Hub& hub = Play("Puff", &actor, true);
    const Material& shared = *hub.GetComponent<Renderer>()->SharedMaterial();
    // Turning straight from 1 to -1 or back swaps 2 and 1. A pass through 0 does not count as a
    // turn, so the last step leaves 2.
    for (const auto& [scale, cull] : {std::pair{-1.0f, 1.0f}, {1, 2}, {0, 2}, {-1, 2}}) {
        actor.SetLocalScale({scale, 1, 1});
        Frames(2);
        for (const Renderer* renderer : hub.GetSceneObject().GetComponentsInChildren<Renderer>())
            EXPECT_EQ(renderer->SharedMaterial()->GetFloat("_Cull"), cull) << "at scale " << scale;
        EXPECT_EQ(shared.GetFloat("_Cull"), 2);
    }
}

TEST_F(PooledEffects, ASceneChangeDropsIdleInstancesAndATotalResetAll) {
    const auto playOn = [] {
        return RunLua("return vfx:PlayEffect{name = 'Puff', dontStop = true}").To<Handle<Hub>>();
    };
    const Handle<Hub> playing = playOn(), idle = playOn();
    const Handle<Hub> bound = Play("Late", &SceneObject::Create("Actor").GetTransform(), true);
    idle->Stop(true, false);
    // The idle instance is dropped, the bound one goes with its actor, and the emptied group goes
    // too, while the running instance survives and is reused.
    ChangeScene("Elsewhere");
    EXPECT_FALSE(idle || bound || Effects().IsEffectGroup("Late"));
    playing->Stop(true, false);
    EXPECT_EQ(playOn(), playing);

    RunLua(R"(vfx.OnPostProcessEffect = function() end
              vfx:PlayEffect{name = 'Puff', dontStop = true}.OnStopComplete = function() end)");
    // A total reset destroys running instances too.
    ChangeScene("Elsewhere", true);
    EXPECT_FALSE(playing);
    EXPECT_NEAR(SecondsUntilBack(Play("Puff")), 1.5, TwoFrames);
}

TEST_F(PooledEffects, APlayerStopsItsOwnPlayAndNobodyElses) {
    SceneObject& torch = SceneObject::Create("Torch");
    // The lambda fills in the parameters before the component starts, since the effect is already
    // playing when AddComponent returns.
    auto& player = torch.AddComponent<VFXEffectPlayer>([](VFXEffectPlayer& added) {
        added.m_param->name = "Puff";
        added.m_param->bind = true;
    });
    Hub& hub = *player.Effect();
    EXPECT_EQ(hub.GetTransform().Parent(), &torch.GetTransform());
    SecondsUntilBack(hub);
    // The player's hub now belongs to another play, so the player must report none and must not
    // stop it when disabled.
    ASSERT_EQ(&Play("Puff"), &hub);
    EXPECT_EQ(player.Effect(), nullptr);
    player.SetEnabled(false);
    EXPECT_TRUE(EmitterOf(hub).IsEmitting());

    player.SetEnabled(true);
    const Hub& second = *player.Effect();
    // Switching off the owner does not return the instance at once; it is back within two frames.
    torch.SetActive(false);
    EXPECT_TRUE(IsOut(second));
    Frames(2);
    EXPECT_FALSE(IsOut(second));

    // Left playing for the shut-down.
    torch.SetActive(true);
    EXPECT_NE(player.Effect(), nullptr);
}

} // namespace
} // namespace Test
