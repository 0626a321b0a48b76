/*
 * Plays animation clips on a small door object and compares its position and its lamp with values
 * worked out from the curves. The fixture authors the clips first; Make then adds the door with
 * the component under test, starts the engine and instantiates it. Playback moves on with Seconds
 * and Frames.
 */
#include "engine/animation/clips/Animator.h"
#include "engine/animation/clips/ClipPlayer.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/Resources.h"
#include "engine/base/types/Type.h"
#include "engine/scene/Transform.h"
#include "engine/script/LuaEnvironment.h"
#include "support/EngineTest.h"
#include "support/common/Allocations.h"

namespace Test {
namespace {

using namespace Engine;

constexpr float Close = 1e-3f;

class Clips : public EngineTest {
protected:
    void SetUp() override {
        // A key holds time, value and two slopes, so x is 10 times the clip time. The two keys at
        // 0.5 switch the lamp on in one step. No child is called "Absent", and that track must not
        // stop the others.
        Author("Resources/Slide.json", R"({"$type": "Engine.AnimationClip", "tracks": [
            {"property": "localPosition.x", "curve": [[0, 0, 10, 10], [1, 10, 10, 10]]},
            {"path": "Absent", "property": "localPosition.x", "curve": [[0, 1]]},
            {"path": "Lamp", "component": "Engine.SceneObject", "property": "isActiveSelf",
             "curve": [[0, 0], [0.5, 0], [0.5, 1]]}]})");
        // Here y equals the clip time, from 0 to 2, and then wraps.
        Author("Resources/Bob.json", R"({"$type": "Engine.AnimationClip", "loop": true, "tracks": [
            {"property": "localPosition.y", "curve": [[0, 0, 1, 1], [2, 2, 1, 1]]}]})");
    }

    template <class T>
    T& Make(std::string_view component) {
        Author("Resources/Door.json",
               fmt::format(R"({{"components": [{}], "children": [{{"name": "Lamp"}}]}})", component));
        Start();
        door = Resources::Load<ObjectTemplate>("Door")->Instantiate().GetTransform();
        return *door->GetComponent<T>();
    }

    bool IsLit() const { return door->Find("Lamp")->GetSceneObject().IsActive(); }

    Handle<Transform> door;
};

TEST_F(Clips, PlayerDrivesFieldsPausesWhileDisabledAndStartsAfreshWhenReactivated) {
    auto& player = Make<ClipPlayer>(R"({"$type": "Engine.ClipPlayer", "clip": "Slide"})");
    EXPECT_FALSE(IsLit());
    Seconds(0.2);
    player.SetEnabled(false);
    Seconds(1);
    player.SetEnabled(true);
    player.GetState("Slide")->speed = 2;
    Seconds(0.2);
    // 0.2 s at speed 1, nothing while disabled, then 0.2 s at speed 2 give a clip time of 0.6: x
    // is 6, and the lamp is past its switch at 0.5.
    EXPECT_NEAR(door->LocalPosition().x, 6, Close);
    EXPECT_TRUE(IsLit());

    Seconds(0.2);
    EXPECT_EQ(door->LocalPosition().x, 10);
    EXPECT_FALSE(player.IsPlaying());

    player.GetState("Slide")->speed = -1;
    // Starts at the end and runs backwards, so 0.2 s later x is 10 - 2 = 8.
    player.Play("Slide", 1);
    player.Advance(0);
    Seconds(0.2);
    EXPECT_NEAR(door->LocalPosition().x, 8, Close);
    player.GetState("Slide")->speed = 1;

    door->GetSceneObject().SetActive(false);
    door->GetSceneObject().SetActive(true);
    EXPECT_EQ(door->LocalPosition().x, 0);
    EXPECT_EQ(AllocationsOf([&] { player.PlayClip(), Frames(); }), 0u);
    // The clip still has a track for the lamp, and has to go on moving the door without it.
    door->Find("Lamp")->DestroyNow();
    Seconds(1);
    EXPECT_EQ(door->LocalPosition().x, 10);
}

TEST_F(Clips, AnimatorPlaysNamedStatesAndLeadsOnToTheNext) {
    auto& animator = Make<Animator>(R"({"$type": "Engine.Animator", "states": [
        {"name": "Rest"},
        {"name": "Open", "clip": "Slide", "speed": 2, "next": "Idle"},
        {"name": "Idle", "clip": "Bob"}]})");
    const LuaEnvironment lua;
    lua.Global().Set("animator", &animator);
    lua.DoString(R"(
        assert(animator.currentState.name == "Rest" and not animator:Play("Close"))
        assert(animator:Play("Open") and animator.currentLength == 0.5))");
    // Open lasts 1 / 2 = 0.5 s, which leaves 2.5 s for Idle; its loop of 2 s brings y to 0.5.
    Seconds(3);
    EXPECT_EQ(animator.CurrentState()->Name(), "Idle");
    EXPECT_NEAR(door->LocalPosition().y, 0.5f, Close);

    animator.Replay();
    // Going back from 0 wraps around the loop: 2 - 0.5 = 1.5.
    animator.speed = -1;
    Seconds(0.5);
    EXPECT_NEAR(door->LocalPosition().y, 1.5f, Close);

    // 0 / 0 is NaN in Lua; neither it nor the endless step may end up in the position.
    lua.DoString("animator:Play('Idle', 0 / 0) animator:Advance(math.huge)");
    EXPECT_EQ(door->LocalPosition().y, 0);
}

TEST_F(Clips, UnknownPropertyFailsThePacking) {
    // Unlike a path without a child, a property that does not exist is refused before anything
    // plays.
    Author("Resources/Bad.json", R"({"$type": "Engine.AnimationClip", "tracks": [{"property": "width"}]})");
    EXPECT_THAT(FailureOf([&] { Pack(); }), testing::HasSubstr("no writable property 'width'"));
}

} // namespace
} // namespace Test
