/*
 * Drives the fight camera with its limits and shake, the fitting to the screen and the scrolling
 * stage, and checks where things settle. Tests of the following camera begin with Follow, whose
 * Lua helpers are global so that later scripts can call them, and step the camera by hand at a
 * sixtieth of a second. Stage tests move the camera, let frames run and look at which wall pieces
 * are active.
 */
#include "FightTest.h"

#include "engine/device/Input.h"
#include "engine/device/Screen.h"

namespace Test {
namespace {

using namespace Engine;

class FightCamera : public FightTest {
protected:
    /// With a hero at the origin, and no lead.
    void Follow() {
        EnterAndDraw();
        // track rounds up to whole steps, so track(0.01) is exactly one step, while track(4) is
        // 240 and long enough to settle.
        RunLua(R"(
            function point(x, y)
                local transform = Host.Engine.SceneObject().transform
                transform.position = V(x, y, 0)
                return transform
            end
            function track(seconds)
                for _ = 1, math.ceil(seconds * 60) do camera:LateUpdateCamera(1 / 60) end
                return camera.transform.position
            end
            hero = point(0, 0)
            camera:SetTarget(hero, {2, -8, 40})
            camera:SetFightCamera(1, nil, 0, false, 1))");
    }
};

TEST_F(FightCamera, AimsAtTheWeightedAverageAndKeepsToTheGround) {
    Follow();
    // The hero's height of 9 is ignored; the camera settles at 3. Adding the boss again returns
    // the same target with its weight replaced, so 50 becomes 1 and the aim is (4 + 10) / 2 = 7.
    // The view narrowed from 40 to 30 gives 0.75.
    RunLua(R"(
        hero.position = V(4, 9, 0)
        near(track(4), V(4, 3, -8))

        local boss = point(10, 7)
        local target = camera:AddTarget(boss.sceneObject, V(50, 0, 0))
        assert(camera:AddTarget(boss, 1) == target and camera:GetTarget(boss) == 1)
        near(camera:WeightedAverage(1 / 60).y, 3)
        near(track(4), V(7, 3, -8))

        camera:RemoveTarget(target)
        near(track(4), V(4, 3, -8))
        camera.m_fov = 30
        near(camera:GetFovPercent(), 0.75))");
}

TEST_F(FightCamera, LimitsWidenAtOnceAndNarrowSmoothly) {
    Follow();
    // One step after a leap the camera may trail by the limit at most, 1.1 either way at first.
    // The boss has weight 0, so it does not pull the aim, but its limits of 3 to the right and 5
    // to the left hold at once. After its removal they shrink gradually: about 1.8 after half a
    // second, 1.1 in the end.
    RunLua(R"(
        local function lagAfterLeap(x)
            hero.position = V(x, 0, 0)
            return x - track(0.01).x
        end
        near(lagAfterLeap(100), 1.1)
        near(lagAfterLeap(0), -1.1)

        local boss = point(0, 0)
        camera:AddTarget(boss, 0, 0.8, 6, 1, 3, 5, 0.5)
        near(lagAfterLeap(100), 3, 0.02)
        near(camera._damping, 0.8)
        near(lagAfterLeap(0), -5, 0.05)

        camera:RemoveTarget(boss)
        track(0.5)
        near(lagAfterLeap(100), 1.8, 0.2)
        track(4)
        near(lagAfterLeap(200), 1.1))");
}

TEST_F(FightCamera, LeadsARunningHeroAndLooksAround) {
    Follow();
    // The lead of 2 counts in full when the fourth argument is true and by a tenth otherwise, on
    // the side given by -1. Looking around reaches 3 units sideways, 2 up and 1 down, and an input
    // as small as 0.005 counts as none.
    RunLua(R"(
        camera:SetFightCamera(1, nil, 2, false, -1)
        near(track(4).x, -0.2)
        camera:SetFightCamera(1, nil, 2, true, -1)
        near(track(4).x, -2)

        camera:SetFightCamera(1, nil, 2, false, -1)
        camera:SetOffset(1, -1)
        track(0.2)
        assert(camera.m_myTrackingActor.offset.x < 1, "the offset moves at five units a second")
        near(track(4), V(3 - 0.2, 3 - 1, -8))
        camera:SetOffset(0.005, 1)
        near(track(4), V(-0.2, 3 + 2, -8)))");
}

TEST_F(FightCamera, SurvivesDestroyedTargetsNoWeightAndBadSteps) {
    Follow();
    // The boss dies before it is removed, and 0 / 0 is NaN, which would stay in every later
    // position once let in. Weights are per axis: with none on x there is no average to follow, so
    // x stays where it was while y still rises by 4 with the ground, from 3 to 7.
    RunLua(R"(
        local boss = point(10, 0)
        camera:AddTarget(boss, 50)
        track(4)
        boss.sceneObject:DestroyNow()
        camera:RemoveTarget(boss)
        camera:LateUpdateCamera(0 / 0)
        camera.shaker:Shake(0 / 0, Host.Engine.Vector2(1, 1), Host.Engine.Vector2(0, 0), 0, 0, 1, 1)
        near(track(4), V(0, 3, -8))

        hero.position = V(1, 0, 0)
        local underway = track(0.1)
        camera.m_myTrackingActor.weight = V(0, 1, 1)
        camera.m_groundY = 5
        near(track(4), V(underway.x, 7, -8))

        camera:RemoveTarget(camera.m_myTrackingActor)
        near(track(1), V(underway.x, 7, -8))
        hero.sceneObject:DestroyNow()
        near(track(1), V(underway.x, 7, -8)))");
}

TEST_F(FightCamera, StaysWithinASceneThatIsWiderThanTheView) {
    Follow();
    // About 4 units are seen to either side, so a scene ending at 10 holds the camera at 6. One
    // from -3 to 3 is narrower than the view and sets no limit, which leaves 20.
    for (const auto& [range, x] : {std::pair(10, 6), std::pair(3, 20)}) {
        RunLua(fmt::format("camera:SetSceneRange(-{0}, {0}); camera.transform.position = V(20, 0, -8)", range));
        Frames();
        RunLua(fmt::format("near(camera.transform.position.x, {})", x));
    }
}

TEST_F(FightCamera, AShakeStartsTheAskedWayAndDiesDown) {
    Follow();
    // A zero first argument or a zero first vector starts nothing. Each of the 20 restarts must
    // swing left and up first, as the final -1 turns x around. steps begins at 1 because the loop
    // above has already taken the first step of the last shake.
    RunLua(R"(
        local V2, shaker = Host.Engine.Vector2, camera.shaker
        local rest = track(4)
        shaker:Shake(0, V2(1, 1), V2(0, 0), 10, 0, 1, 1)
        shaker:Shake(16, V2(0, 0), V2(0, 0), 10, 0, 1, 1)
        assert(shaker.Trauma == 0)

        for _ = 1, 20 do
            shaker:Shake(16, V2(1, 1), V2(1, 1), 10, 1, 1, -1)
            local offset = track(0.01) - rest
            assert(offset.x < 1e-5 and offset.y > -1e-5 and camera.transform.rotation.z >= 0)
        end
        local steps, widest = 1, 0
        while shaker.Trauma > 0 do steps, widest = steps + 1, math.max(widest, (track(0.01) - rest).length) end
        assert(steps == 88 and widest > 0.02 and widest < 1.5, widest)
        near(track(8), rest))");
}

TEST_F(FightCamera, IsFittedToTheScreenAndAnchorsFollow) {
    AddTemplate("Fitted", R"({"active": false, "components": [
        {"$type": "Engine.Transform", "localPosition": [0, 0, -10]}, {"$type": "Engine.Camera"},
        {"$type": "CameraFitter", "m_mainCamera": "#", "m_cameraPosition": "#"},
        {"$type": "CameraFightSingle", "m_mainCamera": "#"}]})");
    AddTemplate("Corner", R"({"components": [
        {"$type": "CameraSpaceAnchor", "m_horizontalAnchor": "Right", "m_verticalAnchor": "Bottom"}]})");
    Enter();
    Screen::Resize(2340, 1080);
    RunLua(R"(
        fitter = assets:InstantiateTemplate("Fitted"):GetComponent(Host.CameraFitter)
        fitter.sceneObject:SetActive(true)
        corner = assets:InstantiateTemplate("Corner").transform)");
    Frames(2);
    Screen::Resize(1440, 1080);
    // FixedWidth keeps the width of a 16:9 view. At 4:3 the half height grows by (16 / 9) / (4 /
    // 3) = 1.333, from tan 30 = 0.577 to 0.770, the tangent of half of 75.178 degrees. At a
    // distance of 10 that adds 1.9245.
    RunLua(R"(
        near(corner.position, V(1.123, 0, 0))
        near(fitter.m_mainCamera.fieldOfView, 60)
        fitter.m_fitMode = "FixedWidth"
        fitter:Execute()
        near(fitter.m_mainCamera.fieldOfView, 75.178)
        near(fitter.DeltaHeight, 1.9245))");
}

class Stage : public FightTest {
protected:
    /// The camera is 10 away, and so tiles 3.25 to either side.
    void Build(int wallWidth = 4) {
        AddTemplate("Stage", fmt::format(R"({{"components": [{{"$type": "StageUpdater"}}], "children": [
            {{"name": "Walls", "children": [{{"name": "Wall", "components": [
                {{"$type": "Engine.RectangleTransform", "sizeDelta": [{}, 1]}}]}}]}},
            {{"name": "Specks", "children": [{{"name": "Wall", "components": [
                {{"$type": "Engine.RectangleTransform"}}]}}]}}]}})",
                                         wallWidth));
        Enter();
        RunLua("stage = assets:InstantiateTemplate('Stage').transform");
    }

    // Pieces are reused, so their order among the children need not follow their position, hence
    // the sort. Inactive ones are left out.
    std::vector<float> WallsSeenFrom(float x, float z = -10) {
        RunLua(fmt::format("camera.transform.position = V({}, 0, {})", x, z));
        Frames();
        auto places = RunLua(R"(
            local places = {}
            for _, wall in ipairs(stage:Find("Walls").children) do
                if wall.sceneObject.isActive then places[#places + 1] = wall.position.x end
            end
            return places)")
                          .To<std::vector<float>>();
        std::ranges::sort(places);
        return places;
    }
};

TEST_F(Stage, PiecesFollowTheCameraWithoutGapsAndAreUsedAgain) {
    using testing::ElementsAre;
    Build();
    EXPECT_THAT(WallsSeenFrom(0), ElementsAre(-4, 0, 4));
    // From 2 the view covers -1.25 to 5.25, and the pieces at 0 and 4 fill -2 to 6. From 3 it
    // reaches 6.25 and needs the one at 8 as well.
    EXPECT_THAT(WallsSeenFrom(2), ElementsAre(0, 4));
    EXPECT_THAT(WallsSeenFrom(3), ElementsAre(0, 4, 8));
    EXPECT_THAT(WallsSeenFrom(-1001), ElementsAre(-1004, -1000, -996));
    // Seen from z = 5 the layer lies behind the camera, so no piece is shown.
    EXPECT_THAT(WallsSeenFrom(0, 5), testing::IsEmpty());
    EXPECT_THAT(WallsSeenFrom(40), ElementsAre(36, 40, 44));
    // No view above needed over three pieces, so more children would mean that old ones were not
    // reused. The piece in Specks states no size and is not repeated.
    RunLua("assert(stage:Find('Walls').childCount == 3 and stage:Find('Specks').childCount == 1)");

    RunLua("for _, wall in ipairs(stage:Find('Walls').children) do if wall.position.x == 40 then wall:DestroyNow() end "
           "end");
    EXPECT_THAT(WallsSeenFrom(40), ElementsAre(36, 40, 44));
}

TEST_F(Stage, AThinPieceFillsAFarViewToBothEdges) {
    Build(1);
    // A hundred times farther away the view reaches 325 to either side, and pieces 1 wide from
    // -325 to 325 make 651.
    const std::vector<float> walls = WallsSeenFrom(0, -1000);
    ASSERT_EQ(walls.size(), 651u);
    EXPECT_EQ(walls.front(), -325);
    EXPECT_EQ(walls.back(), 325);
}

TEST_F(Stage, ATiltSwaysALayerAndItEasesBack) {
    Enter();
    RunLua(R"(
        layer = Host.Engine.SceneObject().transform
        layer.position = V(5, 0, 0)
        layer.sceneObject:AddComponent(Host.GravitySensor2D).m_rate = 0.01)");
    Frames();
    // The layer sways by about 0.8 within 0.3 s, must still be off by more than 0.25 a second
    // later, and is back in place after three more.
    Input::FeedAcceleration({1, 0, 1});
    Seconds(0.3);
    RunLua("near(layer.position, V(5.8, 0, 0), 0.1)");
    Seconds(1);
    RunLua("assert(layer.position.x > 5.25, 'the sway lingers')");
    Seconds(3);
    RunLua("near(layer.position, V(5, 0, 0))");
}

} // namespace
} // namespace Test
