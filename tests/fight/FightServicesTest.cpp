/*
 * Checks the services that the rest of a fight draws on: the relay of player commands, the pool of
 * dropped items, the debug shapes, and the settings and sums in GameDefine and MathEx. Each test
 * enters the fight scene and then works from Lua. Globals such as drops, effect and box carry over
 * from one RunLua call to the next, so that time can pass or a picture can be taken in between.
 */
#include "FightTest.h"

namespace Test {
namespace {

using namespace Engine;
using FightServices = FightTest;

TEST_F(FightServices, CommandsReachTheHandlerOrAreDropped) {
    Enter();
    // The first tap comes before there is a handler and the last one after the relay is hidden, so
    // neither leaves a trace in the text. Left and right share command 15 and differ only in the
    // sign of x.
    const auto heard = RunLua(R"(
        local relay, heard = Host.InputCommandManager.Instance, ""
        relay:HandleTapLeft()
        relay:SetCommandHandler(function(cmd, dir) heard = heard .. ("%d(%d,%d) "):format(cmd, dir.x, dir.y) end)
        relay:HandleTapLeft(); relay:HandleTapRight(); relay:HandleUltimateSkill()
        relay:TriggerCommand(Host.VEXA.Proto.InputCmd.SlideUp, {x = 0, y = 1})
        relay.sceneObject:SetActive(false)
        relay:HandleTapLeft()
        return heard)");
    EXPECT_EQ(heard.AsText(), "15(-1,0) 15(1,0) 11(0,0) 3(0,1) ");
}

TEST_F(FightServices, ADropRecycledTwiceIsLentOnceAndItsEffectComesBack) {
    Enter();
    RunLua(R"(
        drops = Host.DropManager.Instance
        local item = drops:CreateDropItem("Spark", true)
        effect = item.effect
        drops:RecycleDropItem(item); drops:RecycleDropItem(item)
        assert(#drops.pool == 1 and not item.sceneObject.isActive))");
    Seconds(0.2);
    // If the second recycle had put the drop into the pool again, both calls here would return the
    // same object. A drop destroyed while it lies in the pool must be passed over when the next
    // one is lent.
    RunLua(R"(
        local first, second = drops:CreateDropItem("Spark", true), drops:AquireDropItem()
        assert(first ~= second and first.effect == effect)

        drops:RecycleDropItem(second)
        second:DestroyNow()
        assert(drops:AquireDropItem():IsAlive()))");
}

TEST_F(FightServices, ADropLeavesAloneAnEffectThatHasGoneToAnother) {
    Enter();
    RunLua("drops = Host.DropManager.Instance; old = drops:CreateDropItem('Spark', false); effect = old.effect");
    // Spark runs for 0.2 s and its particles for 0.1 s more, so by now the old drop's effect has
    // ended and is free for the new drop. The old drop must no longer treat it as its own when it
    // is recycled.
    Seconds(0.5);
    RunLua("new = drops:CreateDropItem('Spark', true); assert(new.effect == effect); drops:RecycleDropItem(old)");
    Seconds(0.5);
    RunLua("assert(effect.sceneObject.isActive and effect.transform.parent == new.transform)");
}

TEST_F(FightServices, DebugShapesDrawInTheirColour) {
    const auto shape = R"([{"$type": "Engine.MeshSource", "mesh": "Rendering/Quad"},
                           {"$type": "Engine.MeshRenderer", "materials": ["Rendering/DefaultMaterial"]}])";
    AddTemplate("HitBox", fmt::format(R"({{"components": [
        {{"$type": "VEXA.GamePlay.DebugHitBox", "m_render": "#Box", "m_circleRender": "#Circle"}}],
        "children": [{{"name": "Box", "components": {0}}}, {{"name": "Circle", "components": {0}}}]}})",
                                      shape));
    EnterAndDraw();
    // The tint 0x4080C080 has an alpha of about one half, which over black halves each channel: 40
    // becomes 20, 80 becomes 40 and C0 becomes 60.
    const Color halfOfTheTint = Color::FromRgba(0x204060FF);
    RunLua(R"(
        box = assets:InstantiateTemplate("HitBox"):GetComponent(Host.VEXA.GamePlay.DebugHitBox)
        box:Init(0x4080C080)
        box:UpdateGeometry(1, 0, 1, 0.5, 90))");
    // The sizes 1 and 0.5 are half extents: a box of 2 by 1 units, turned by 90 degrees, covers 20
    // by 40 pixels around x = 1.
    EXPECT_EQ(AreaOf(DrawFrame(), halfOfTheTint), (Rect{CenterX + 10, CenterY - 20, 20, 40}));

    RunLua("box:UpdateGeometryCircle(-1, 0, 0.25); Host.GameDefine.CreateHelpBox()");
    const Bitmap picture = DrawFrame();
    // The radius of 0.25 gives 10 pixels across. The box has to be gone, or its pixels of the same
    // colour would widen the area.
    EXPECT_EQ(AreaOf(picture, halfOfTheTint), (Rect{CenterX - 25, CenterY - 5, 10, 10}));
    EXPECT_EQ(AreaOf(picture, Colors::White), (Rect{CenterX - 10, CenterY - 10, 20, 20}));
}

TEST_F(FightServices, SettingsAndSumsServeTheScripts) {
    Enter();
    // A range of 20 to 80 is read in hundredths: depth (80 - 20) / 100 = 0.6 and middle 0.5. An
    // empty or reversed range keeps the given depth 5 and z 9. The joined bounds span x from -3 to
    // 2 and y from -1 to 5, so the point (1, 2) lies 3 from the top, -3 from the bottom, -4 from
    // the left and 1 from the right.
    RunLua(R"(
        local Define, V2, V4 = Host.GameDefine, Host.Engine.Vector2, Host.Engine.Vector4
        for _, case in ipairs {{V2(0, 0), 5, 9}, {V2(20, 80), 0.6, 0.5}, {V2(80, 20), 5, 9}} do
            local depth, center = Define.GetColliderWidth(5, case[1], V(1, 2, 9))
            near(depth, case[2])
            near(center, V(1, 2, case[3]))
        end

        Define.ConfigPlayerCamera(camera.MainCamera, V(7, 3, -10), 90)
        near(camera.MainCamera.orthographicSize, 10)
        near(camera.transform.position, V(0, 4.3165, -10))

        Define.g_BuffEffectData:Set(1, 2, 3, Host.VEXA.Proto.EffectObjectData {name = "Burn"})
        assert(Define.GetBuffEffectData(1, 2, 3).name == "Burn" and Define.GetBuffEffectData(1, 2, 4) == nil)

        local MathEx = Host.VEXA.GamePlay.MathEx
        local both = MathEx.Encapsulate(MathEx.Create2DBound(V(1, 1), V(2, 4)), MathEx.Create2DBounds(V2(-3, 0), V2(1, 5)))
        near(MathEx.WorldTolocal(both, V(1, 2)), V4(3, -3, -4, 1))

        Define.MAX_ACTOR_NUM = 3)");
    EXPECT_EQ(log.Take("(80, 20) hitBox的C值不对"), 1);
    // The pool is filled on entering the scene, so the new limit of 3 shows only after this
    // change.
    ChangeScene("Fight");
    RunLua("assert(Host.ActorUIPool.Instance.transform:Find('ActorUIPool').childCount == 3)");
}

} // namespace
} // namespace Test
