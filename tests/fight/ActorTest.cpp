/*
 * Puts actors through Lua scripts and judges them by script asserts, logged messages and drawn
 * pixels. Typically a test spawns an actor and its view, picks a clip with SyncAnimation, moves
 * time on by hand with UpdateAnimation and lets a frame pass before it reads colours, because the
 * pixel helpers look at the picture and not at the script's state. The last test joins animation,
 * hit effect, overhead bar, damage number and dropped item.
 */
#include "FightTest.h"

namespace Test {
namespace {

using namespace Engine;
using namespace Colors;

class Actors : public FightTest {
protected:
    // One unit is 20 pixels and so is the width of a body, so 6 pixels off the centre falls well
    // inside a half, clear of the seam.
    static Pixel LeftHalf(int unitsRight = 0) { return PixelAt(CenterX - 6 + 20 * unitsRight, CenterY); }
    static Pixel RightHalf() { return PixelAt(CenterX + 6, CenterY); }
};

TEST_F(Actors, ClipsStopLoopStepAndFindTheirFrames) {
    Enter();
    // Thirty frames last half a second: at speed 2, 0.125 s reaches frame 0.125 * 2 * 60 = 15.
    // Looping, 0.49 + 0.1 passes 0.5 and restarts at 0, not 0.09; without the loop the clip halts
    // on 29. Step is relative and wraps both ways, so 29 + 31 = 60 gives 0. SearchFrame yields the
    // last entry that starts at or before the number: 9 finds 4, and 1 finds nothing. Bounds
    // outside the list are tolerated, while reversed ones find nothing.
    RunLua(R"(
        local clip = Host.Engine.SceneObject():AddComponent(Host.VEXA.GamePlay.ActorAnimationClip)
        clip:Step(7)
        assert(clip.currentFrame == 7 and clip.normalizedTime == 1, "a clip without frames does not wrap")
        assert(clip:SearchFrame(0, 0, 0) == nil)

        clip:ResetData({{startFrame = 2}, {startFrame = 4}, {startFrame = 10}}, {}, 30)
        for number, start in pairs {[-1] = false, [1] = false, [2] = 2, [3] = 2, [4] = 4, [9] = 4, [99] = 10} do
            local frame = clip:SearchFrame(0, 3, number)
            assert((frame and frame.startFrame or false) == start, number)
        end
        assert(clip:SearchFrame(-5, 1 << 30, 11).startFrame == 10 and clip:SearchFrame(3, 0, 11) == nil)

        clip:Play(); clip:ManualUpdate(0.49, true); clip:ManualUpdate(0.1, true)
        assert(clip.time == 0 and clip.currentFrame == 0 and clip.isPlaying, "a loop drops what it overshoots")

        clip.m_loop, clip.speed = false, 2
        clip:ManualUpdate(0.125, true); clip:ManualUpdate(9, false)
        assert(clip.currentFrame == 15)
        clip:ManualUpdate(9, true)
        assert(clip.currentFrame == 29 and clip.normalizedTime == 1 and not clip.isPlaying)

        clip:Step(31); assert(clip.currentFrame == 0)
        clip:Step(-1); assert(clip.currentFrame == 29)
        clip.normalizedTime = -2.5
        assert(clip.normalizedTime == -0.5))");
    // Whole turns are dropped and the sign is kept, so -2.5 becomes -0.5, and the message names
    // that reduced value.
    EXPECT_EQ(log.Take("Invalid normalized time -0.5"), 1);
}

TEST_F(Actors, EachIsDrawnInItsOwnPaletteFrameFacingAndAlpha) {
    EnterAndDraw();
    RunLua("actor, view = spawn(); local other, otherView = spawn(); other:SetPosition(2, 0, 0); "
           "otherView:SetPaletteIndex(1)");
    Frames();
    EXPECT_THAT(LeftHalf(), IsColor(Red));
    EXPECT_THAT(RightHalf(), IsColor(Green));
    EXPECT_THAT(LeftHalf(2), IsColor(Blue));

    // Time moves on for this view alone, so its neighbour must stay on the first frame with its
    // left half blue.
    RunLua("view:UpdateAnimation(0.25, true)");
    Frames();
    EXPECT_THAT(LeftHalf(), IsColor(Green));
    EXPECT_THAT(LeftHalf(2), IsColor(Blue));

    // Facing is set, not toggled: asking for -1 twice mirrors once and brings the second frame's
    // red half to the left. Alpha 0.5 over black then makes it half red.
    RunLua("actor:SetDirection(-1); actor:SetDirection(-1); view.Alpha = 0.5; assert(not actor:IsActorVisible())");
    Frames();
    EXPECT_THAT(LeftHalf(), IsColor({0.5f, 0, 0}));
    RunLua("view.Alpha = 0; assert(actor:IsActorVisible())");
}

TEST_F(Actors, LookUpTableAndSmoothingWorkOnColoursAndNotOnIndices) {
    // Two squares of two by two that turn every colour into its opposite.
    Bitmap lut(4, 2);
    // Within a square the column stands for red, and the row at y = 1 is the one without green;
    // the right square has full blue. Pure red thus reads the second column of this row and
    // becomes {0, 1, 1}.
    lut.Paste(0, 1, Stripes({White, {0, 1, 1}, Yellow, Green}));
    lut.Paste(0, 0, Stripes({Magenta, Blue, Red, Black}));
    Author("Assets/Art/Opposite.png", lut.EncodePng());
    EnterAndDraw();
    RunLua(R"(
        actor, view = spawn()
        local frames = view.m_currentAnimation.m_frames
        frames[2].lut = assets:LoadAsset("Art/Opposite")
        view.m_currentAnimation.m_frames = frames
        view:UpdateAnimation(0.25, true))");
    Frames();
    EXPECT_THAT(LeftHalf(), IsColor(Magenta));
    EXPECT_THAT(RightHalf(), IsColor({0, 1, 1}));

    // The edge between the halves now runs through the middle of a column of pixels.
    const Color between(0.5f, 0.5f, 0);
    // 0.025 units are half a pixel. Swing is back on its first frame, which was given no table, so
    // a smoothed edge must be an even mix of red and green in each of the body's 20 rows. Mixing
    // palette indices could land on an unrelated colour instead.
    RunLua("view:SyncAnimation('Swing', 1); actor:SetPosition(0.025, 0, 0)");
    EXPECT_EQ(CountPixels(DrawFrame(), between), 0);
    RunLua("view:OnGamePreferencesChanged {runtimeSettings = {roleQuality = 2}}");
    EXPECT_EQ(CountPixels(DrawFrame(), between), 20);
    EXPECT_THAT(LeftHalf(), IsColor(Red));
}

TEST_F(Actors, TheWeaponPlaysAlongWhereItHasAClip) {
    EnterAndDraw();
    RunLua(R"(
        actor, view = spawn()
        view.m_weaponVisual:AddAnimation("Square", "Swing", 0, "Clips/Swing", 0)
        view.m_weaponVisual:AddAnimation("Square", "Swing", 7, "Clips/Swing", 0)
        view.CurWeaponId = 7
        view:SyncAnimation("Swing", 1))");
    Frames();
    EXPECT_THAT(LeftHalf(2), IsColor(Red));
    RunLua("view:SetCountTime(0.3); view:UpdateAnimation(0, false)");
    Frames();
    EXPECT_THAT(LeftHalf(2), IsColor(Green));
    // Weapon 0 shows nothing, although a clip was registered for 0 above.
    RunLua("view.CurWeaponId = 0; view:SyncAnimation('Swing', 1)");
    Frames();
    EXPECT_THAT(LeftHalf(2), IsColor(Black));
}

TEST_F(Actors, TheEndIsReportedOnceAndMayDestroyTheActor) {
    Enter();
    // Four steps of 0.2 s carry each clip past its end, so a repeated report would show as a
    // doubled name. Clips that could not be found must report their end too. The second callback
    // destroys the actor from within UpdateAnimation, which then has to return without relying on
    // the view being alive.
    RunLua(R"(
        local actor, view = spawn()
        local ended = {}
        view:SetAnimEndCallback(function(name) ended[#ended + 1] = name end)
        view:AddAnimation("Clips/Nowhere", "Vanish", 1, true)
        view:AddAnimation("Clips/Nowhere", "Missing", 1, false)
        for _, name in ipairs {"Swing", "Missing", "Vanish"} do
            view:SyncAnimation(name, 1)
            for _ = 1, 4 do view:UpdateAnimation(0.2, true) end
        end
        assert(table.concat(ended, " ") == "Swing Missing Vanish")

        view:SetAnimEndCallback(function() actor.sceneObject:DestroyNow() end)
        view:SyncAnimation("Swing", 1)
        view:UpdateAnimation(1, true)
        assert(not view:IsAlive()))");
    // The last argument of AddAnimation makes the difference: given false, playing the absent clip
    // is logged; given true, it stays silent.
    EXPECT_EQ(log.Take("Animation(Missing) not Found."), 1);
    EXPECT_EQ(log.Take("Animation(Vanish) not Found."), 0);
    // Both additions name this path, yet the message is expected just once.
    EXPECT_EQ(log.Take("找不到对应的aniamte prefab : Clips/Nowhere 使用"), 1);
}

TEST_F(Actors, SharedClipsOutliveTheirActorAndSceneUntilTheCacheIsCleared) {
    EnterAndDraw();
    RunLua(R"(
        local view = assets:InstantiateTemplate("Actor"):GetComponentInChildren(Host.PaletteFrameVisual)
        view:SetClipGroup("Lent")
        view:AddAnimation(view:Load("Clips/Swing", "", nil, Host.Engine.SceneObject), "Swing", 0))");
    ChangeScene("Fight");
    // The actor that loaded Swing went with its scene. This view adds no clip of its own, so a red
    // half proves that the group still held Swing through CollectAssets.
    RunLua(R"(
        assets:CollectAssets()
        view = assets:InstantiateTemplate("Actor"):GetComponentInChildren(Host.PaletteFrameVisual)
        view:SetClipGroup("Lent"); view:InitAnimation2D("Second"); view:SyncAnimation("Swing", 1))");
    Frames();
    EXPECT_THAT(LeftHalf(), IsColor(Red));

    // Cleaning takes away the very clip being played. UpdateAnimation must cope with that, and
    // SyncAnimation can then only log the miss.
    RunLua(
        "view:CleanAnimations(); assets:CollectAssets(); view:UpdateAnimation(0.3, true); view:SyncAnimation('Swing')");
    Frames();
    EXPECT_THAT(LeftHalf(), IsColor(Black));
    EXPECT_EQ(log.Take("Animation(Swing) not Found."), 1);
}

TEST_F(Actors, ATotalResetForgetsClipsAndScriptFunctions) {
    EnterAndDraw();
    // Used unchanged before and after the reset, so it reaches everything through Host and not
    // through variables left by other scripts. It hands two Lua functions to the host, which the
    // reset has to let go of.
    const auto spawnWithCallbacks = R"(
        local view = Host.VEXA.Asset.AssetManager.Instance:InstantiateTemplate("Actor")
            :GetComponentInChildren(Host.PaletteFrameVisual)
        view:SetClipGroup("Square"); view:AddAnimation("Clips/Swing", "Swing", 0, false)
        view:InitAnimation2D("Square"); view:SyncAnimation("Swing", 1)
        view:SetAnimEndCallback(function() end)
        Host.InputCommandManager.Instance:SetCommandHandler(function() end))";
    RunLua(spawnWithCallbacks);
    ChangeScene("Fight", /*totalReset=*/true);
    RunLua(spawnWithCallbacks);
    Frames();
    EXPECT_THAT(LeftHalf(), IsColor(Red));
}

TEST_F(Actors, SpinAboutTheirCentreWhicheverWayTheyFace) {
    Enter();
    // The origin lies at (-1, -2) from the centre (1, 2); a quarter turn takes it to (2, -1) from
    // there, hence (3, 1), and facing left mirrors x to -3. With true the angle applies at once
    // and the centre is set. With false it is a speed: 30 degrees a second for 0.5 s make 15, and
    // the zeros passed along leave the earlier centre alone, so the point at that centre must not
    // move.
    RunLua(R"(
        local actor, view = spawn()
        view:RotateRender(90, true, 1, 2)
        near(view.transform.position, V(3, 1, 0))
        local turned, turnedView = spawn()
        turned.transform.rotation = Host.GameDefine.LEFT
        turnedView:RotateRender(90, true, 1, 2)
        near(turnedView.transform.position, V(-3, 1, 0))

        actor:SetDirection(-1)
        view:RotateRender(0, true, 0, 2)
        view:RotateRender(30, false, 0, 0)
        actor:UpdateVisual(0.5)
        near(view.transform.localEulerAngles.z, 15)
        near(view.transform:ToWorldPoint(V(0, 2, 0)), V(0, 2, 0))

        -- Turned upside down as well, it is not mirrored.
        actor.transform.localScale = V(1, -1, 1)
        view:RotateRender(0, true, 0, 2)
        view:RotateRender(30, false, 0, 0)
        actor:UpdateVisual(0.5)
        near(view.transform:ToWorldPoint(V(0, -2, 0)), V(0, 2, 0)))");
}

TEST_F(Actors, EffectsArePlacedAndScaledByTheActor) {
    Enter();
    // The actor's scale multiplies offsets: (1, 1) from x = 10 lands on (12, 3), and (1, 0) from
    // the hit point (20, 6) on (22, 6). An absolute hit starts from the actor instead and takes
    // its size from the scaler alone; otherwise both scales multiply, as in 5 * 2 = 10 and 5 * 3 =
    // 15. The scaler counts by magnitude, so its own -5 does not cancel the direction of -1. An
    // empty, nil or unknown name gives nil.
    RunLua(R"(
        local actor = spawn()
        actor:SetPosition(10, 0, 0)
        actor.transform.localScale = V(2, 3, 4)
        local mirrored = Host.Engine.SceneObject().transform
        mirrored.localScale = V(-5, 5, 5)
        local function check(effect, isBound, position, scale)
            assert(effect.transform:IsWithin(actor.transform) == isBound)
            near(effect.transform.position, position)
            near(effect.transform.localScale, scale)
        end
        local function hit(name, bind, absolute, scaler)
            return actor:CreateHitEffect(name, bind, absolute, 1, 0, 0, 1, 1, V(20, 6, 0), scaler, -1, false, 0, 0)
        end
        check(actor:CreateBindEffect("Spark", 1, 1, 0, 0, 0, false, 0, 0), true, V(12, 3, 0), V(2, 3, 4))
        check(actor:CreateEffect("Spark", 1, 1, 0, 2, 0, -1, false, 0, 0), false, V(12, 3, 0), V(-4, 0, 4))
        check(hit("Spark", false, false), false, V(22, 6, 0), V(-2, 3, 1))
        check(hit("Spark", false, true, mirrored), false, V(12, 0, 0), V(-5, 5, 1))
        check(hit("Spark", true, false, mirrored), true, V(22, 6, 0), V(-10, 15, 4))
        assert(hit("", false, false) == nil and hit(nil, true, true) == nil and hit("Nowhere", false, false) == nil)

        actor:PreloadEffects {Idle = {}, Cut = {logicData = {hitEffects = {{name = "A"}}, addEffects = {{name = "B"}}}}}
        actor:PreEffectsCache(Host.VEXA.Proto.ActionLogicBasic {hitEffects = {{name = "C"}}}, false)
        local effects = Host.VEXA.VFX.VFXManager.Instance
        assert(effects:IsEffectGroup("A") and effects:IsEffectGroup("B") and not effects:IsEffectGroup("C")))");
}

TEST_F(Actors, EffectsAreSortedByTheirOption) {
    // The nested part is inactive but must be sorted as well: around the asked order of 10, the
    // parent lands on 9 and the child on 11.
    for (const char* option : {"BeforeTargetActor", "NearEffect", "FarFullScreenEffect"})
        AddTemplate(fmt::format("Effect/Prefab/{}", option), fmt::format(R"({{"components": [
            {{"$type": "VEXA.VFX.VFXEffectHub", "m_isRoot": true}}, {{"$type": "Engine.MeshRenderer"}},
            {{"$type": "VFXEffectExtension", "m_option": "{}"}}
        ], "children": [{{"name": "Nested", "active": false, "components": [
            {{"$type": "VEXA.VFX.VFXEffectHub"}}, {{"$type": "Engine.MeshRenderer"}},
            {{"$type": "VFXEffectExtension", "m_option": "AfterTargetActor"}}]}}]}})",
                                                                         option));
    Enter();
    // The near and full screen options override the layer asked for, and the latter drops offset
    // and size too. Each play returns two renderers, but Lua keeps just the first value of a call
    // that is not last in its list, so newer is the second effect's own renderer and not a nested
    // one.
    RunLua(R"(
        local actor = spawn()
        local function play(name)
            local effect = actor:CreateEffect(name, 1, 1, 30, 2, 2, 1, false, Layer.MidActor, 10)
            return effect:GetComponent(Host.Engine.Renderer), effect.transform:Find("Nested"):GetComponent(Host.Engine.Renderer)
        end
        local behind, nested = play("BeforeTargetActor")
        assert(behind.sortingLayer == Layer.MidActor and behind.sortingOrder == 9 and nested.sortingOrder == 11)

        local older, newer = play("NearEffect"), play("NearEffect")
        assert(older.sortingLayer == Layer.NearEffect and newer.sortingOrder > older.sortingOrder)

        local screen = play("FarFullScreenEffect")
        assert(screen.sortingLayer == Layer.FarFullScreenEffect and screen.transform.parent == camera.FullScreenEffectRoot)
        near(screen.transform.localPosition, V.zero)
        near(screen.transform.localScale, V.one))");
}

TEST_F(Actors, OneHitFromTheAnimationToTheDrop) {
    EnterAndDraw();
    RunLua(R"(
        actor, view = spawn()
        actor.ActorUIBridge:InitInstance()
        overhead = actor.ActorUIBridge:GetInstanceComponent(Host.ActorUI)
        overhead:SetHpVisible(true, 160, 1, ""))");
    EXPECT_EQ(AreaOf(DrawFrame(), Yellow), (Rect{CenterX - 20, CenterY + 18, 40, 4}));

    RunLua(R"(
        view:UpdateAnimation(0.25, true)
        spark = actor:CreateHitEffect("Spark", false, false, 0, 0, 0, 1, 1, V.zero, nil, 1, false, Layer.MidActor, 0)
        overhead:SetHpVisible(true, 160, 0.25, "")
        overhead:ShowDamageNumber(V(-2, 0, 0), 1, 1, false, "", true))");
    Frames();
    const Bitmap struck = DrawFrame();
    // The spark hides 8 by 8 of the 20 by 20 body, which leaves 400 - 64 = 336 white pixels. A
    // fill of 0.25 leaves 10 of the bar's 40 pixels, and the number stands two units, or 40
    // pixels, to the left.
    EXPECT_EQ(AreaOf(struck, Magenta), (Rect{CenterX - 4, CenterY - 4, 8, 8})) << "the spark is over the body";
    EXPECT_EQ(CountPixels(struck, White), 20 * 20 - 8 * 8);
    EXPECT_EQ(AreaOf(struck, Yellow).width, 10);
    EXPECT_NEAR(AreaOf(struck, Blue).Center().x, CenterX - 40, 1.5);

    Seconds(3.1);
    const Bitmap after = DrawFrame();
    EXPECT_THAT(LeftHalf(), IsColor(Green));
    EXPECT_EQ(CountPixels(after, Magenta) + CountPixels(after, Blue), 0);

    // The bar keeps up with the camera in the very frame in which that moves.
    RunLua(R"(
        local coin = Host.DropManager.Instance:CreateDropItem("Spark", true)
        assert(coin.effect == spark, "the instance has returned to its pool")
        coin.transform.position = V(0, -1, 0)
        camera.transform.position = V(1, 0, -10))");
    const Bitmap moved = DrawFrame();
    // Moving the camera by one unit shifts the picture by 20 pixels, so the bar's left edge goes
    // from CenterX - 20 to CenterX - 40.
    EXPECT_EQ(AreaOf(moved, Yellow).x, CenterX - 40);
    EXPECT_EQ(AreaOf(moved, Magenta).Center(), Vector2(CenterX - 20, CenterY - 20));
}

} // namespace
} // namespace Test
