/*
 * Follows the block of bars and damage numbers above an actor from being lent by the pool to its
 * return. Each test starts with ShowActor, which spawns an actor and has its bridge borrow a block
 * inside the FloatingUI window. Tests then call the block from Lua and look at what stands in the
 * window. Numbers end up either inside the block, where they follow the actor, or directly in the
 * window, where they stay put, and both kinds must go when the block or the scene does.
 */
#include "FightTest.h"

namespace Test {
namespace {

class Overhead : public FightTest {
protected:
    /// Scripts find an actor with its block, and `numbers()`, which lists those on screen.
    void ShowActor() {
        EnterAndDraw();
        // InitInstance has to come before the block is asked for. One test runs this without a
        // template, so block may be nil and nothing here may touch it. Searching the whole window
        // by name finds the numbers inside a block as well as those pinned to the window.
        RunLua(R"(
            pool, actor = Host.ActorUIPool.Instance, spawn()
            bridge = actor.ActorUIBridge
            bridge:InitInstance()
            block = bridge:GetInstanceComponent(Host.ActorUI)

            function numbers()
                local shown = {}
                for _, transform in ipairs(window:GetComponentsInChildren(Host.Engine.Transform)) do
                    if transform.name == 'Number(Clone)' then shown[#shown + 1] = transform end
                end
                return shown
            end)");
    }
};

TEST_F(Overhead, BlocksAreLentOnceAndTheLowestIdleOneFirst) {
    ShowActor();
    // Hiding the actor hides its block but does not free it, so the next one lent is ActorUI_2.
    // That one is destroyed while idle and must not be lent again, hence the count from 3.
    // Destroying the actor does free its block, and ActorUI_1 is then preferred to any later one.
    RunLua(R"(
        assert(block.name == "ActorUI_1" and block.transform.parent == window.transform)
        actor.sceneObject:SetActive(false)
        assert(not block.sceneObject.isActive)
        local second = pool:AquireActorUI()
        assert(second.name == "ActorUI_2", "a hidden block is still lent")

        pool:RecycleActorUI(second)
        second.sceneObject:DestroyNow()
        for number = 3, 21 do assert(pool:AquireActorUI().name == "ActorUI_" .. number) end

        actor.sceneObject:DestroyNow()
        assert(pool:AquireActorUI() == block)
        local last = spawn().ActorUIBridge
        last:InitInstance()
        last:GetInstanceComponent(Host.ActorUI):ShowDamageNumber(V.zero, 1, 1, false))");
    // The last actor still has its block and a pinned number at this point, so both have to be
    // cleared from a window that survives the change.
    ChangeScene("Fight");
    RunLua("assert(window.transform.childCount == 0, 'nothing stays in a window that outlasts the scene')");
}

TEST_F(Overhead, WithoutTheTemplateOrTheWindowAnActorHasNoBlock) {
    // The template has to be gone before ShowActor boots the client and the pool looks for it.
    std::filesystem::remove(folder / "source/Assets/GamePlay/Logic/Actor/MonsterUIBridgeNew.json");
    ShowActor();
    RunLua(R"(
        assert(block == nil and pool:AquireActorUI() == nil)
        bridge.m_targetWindowName = "Nowhere"
        bridge:InitInstance()
        bridge:UnInitInstance())");
    // Lets the bridge go through its updates without a block.
    Frames();
}

TEST_F(Overhead, EmptyBarsAreHidden) {
    ShowActor();
    // A bar asked to be visible stays hidden at a fill of 0, or at 0 uses of 5. With 2 of 5 the
    // fill is 0.4. One label serves as weapon text and name text here and still reads 2/5 after
    // SetTextVal. It is no child of the block, so it is destroyed by hand.
    RunLua(R"(
        block:SetHpVisible(true, 2, 0, "0")
        block:SetWeaponUsageVisible(true, 1, 5, 0)
        assert(not block.hpBG.isActive and not block.weaponBG.isActive)

        block.weaponText = Host.Engine.SceneObject():AddComponent(Host.Engine.Label)
        block.nameText = block.weaponText
        block:SetWeaponUsageVisible(true, 1, 5, 2)
        block:SetTextVal(true, 1.5, "")
        assert(block.weaponBG.isActive and block.weaponText.text == "2/5")
        near(block.weaponCount.fill, 0.4)
        block.nameText.sceneObject:DestroyNow())");
}

TEST_F(Overhead, NumbersAreSpeltInTheSpritesOfTheirKind) {
    ShowActor();
    // Glyphs fill three slots from the right, and what does not fit is lost at the front: 1234 is
    // spelt 1.23K and shows 2, 3, K, while 12345 is spelt 12.3K and shows the dot, 3, K. Without a
    // Poison sprite the image keeps none, so its own name Digit is listed. Since pairs has no
    // fixed order, each case destroys its entry, which leaves numbers()[1] to the next one.
    RunLua(R"(
        local function shown(number, crit, kind)
            block:ShowDamageNumber(V.zero, 1, number, crit, kind)
            local entry, names = numbers()[1], {}
            for _, image in ipairs(entry:GetComponentsInChildren(Host.Engine.Image)) do
                names[#names + 1] = image.sprite and image.sprite.name:gsub("FightNumber", "") or image.name
            end
            local place = entry.parent == window.transform and "pinned" or "following"
            entry.sceneObject:DestroyNow()
            return place .. " " .. table.concat(names, " ")
        end
        for expected, case in pairs {
            ["pinned _1 _2"] = {12, false, "Other"},
            ["pinned _2 _3 _K"] = {1234, false},
            ["pinned _Dot _3 _K"] = {12345, false},
            ["following CritrFlame_1"] = {1, true, "Fire"},
            ["pinned CritrFlame_1"] = {1, true, "Player"},
            ["following Digit"] = {1, false, "Poison"},
            ["pinned MissImage"] = {5, false, "Dodge"},
            ["pinned KillImage"] = {5, false, "Kill"},
        } do
            local actual = shown(table.unpack(case))
            assert(actual == expected, actual)
        end
        assert(pool:GetNumSprite("FightNumberPoison_1") == nil))");
    // Poison_1 is looked up twice above, by the block and by GetNumSprite, so the pool has to
    // remember that it found nothing.
    EXPECT_EQ(log.Take("FightNumberPoison_1"), 1) << "a missing sprite is asked for once";
}

TEST_F(Overhead, APictureInPlaceOfANumberLeavesOnlyAZeroInItsHiddenSlots) {
    ShowActor();
    // The slots are read by isActiveSelf, since isActive would be false for all of them under a
    // hidden root. For Dodge and Kill the 5 is not spelt; a zero in the sprites of the normal or
    // critical kind takes the last slot.
    RunLua(R"(
        local function slots(number, crit, kind)
            block:ShowDamageNumber(V.zero, 1, number, crit, kind)
            local entry = numbers()[1]
            local root, shown = entry:Find("NumRoot"), {}
            for index = 0, root.childCount - 1 do
                local slot = root:GetChild(index)
                local sprite = slot:GetComponent(Host.Engine.Image).sprite
                shown[#shown + 1] = not slot.sceneObject.isActiveSelf and "-" or sprite and sprite.name or "none"
            end
            local visibility = root.sceneObject.isActiveSelf and "shown" or "hidden"
            entry.sceneObject:DestroyNow()
            return visibility .. " " .. table.concat(shown, " ")
        end
        for expected, case in pairs {
            ["shown - FightNumber_1 FightNumber_2"] = {12, false},
            ["hidden - - FightNumber_0"] = {5, false, "Dodge"},
            ["hidden - - FightNumberCritr_0"] = {5, true, "Kill"},
        } do
            local actual = slots(table.unpack(case))
            assert(actual == expected, actual)
        end)");
}

TEST_F(Overhead, EveryNumberRisesDriftsFadesAndIsUsedAgain) {
    ShowActor();
    const auto showEight = "for index = 1, 8 do block:ShowDamageNumber(V(1, 0, 0), -1, 1, true, 'Player') end";
    RunLua(showEight);
    // Player numbers are pinned, so moving the actor away must not take them along.
    RunLua("actor:SetPosition(-3, 0, 0)");
    Seconds(2);
    // The offset of 1 unit is 160 in the window, and the drift has added 220 after 2 s. By then
    // the numbers are half faded.
    RunLua(R"(
        first = numbers()
        assert(#first == 8)
        for _, number in ipairs(first) do
            near(number.localPosition, V(160 + 220, 29.63, 0), 0.1)
            near(number.localScale.x, 1.8)
            near(number:GetComponentInChildren(Host.Engine.Image).color.a, 0.5)
        end)");
    // At 3.1 s in all, the numbers have run out and the HUD hides itself.
    Seconds(1.1);
    RunLua("assert(#numbers() == 0 and not block.m_Hud.isVisible)");
    RunLua(showEight);
    // Every one of the first eight objects is active again, so none was made anew in its place.
    RunLua("for _, number in ipairs(first) do assert(number.sceneObject.isActive) end");

    // These numbers hang in the window and not in the block, so returning the block has to
    // withdraw them separately.
    RunLua("bridge:UnInitInstance(); assert(#numbers() == 0)");
    RunLua(showEight);
    RunLua(
        "assert(not Host.ActorUIPool.Instance:GetComponentInChildren(Host.Engine.Image), 'a hidden block shows none')");
}

TEST_F(Overhead, WhatFollowsAnActorIsPlacedOnceTheCameraHasComeToRest) {
    ShowActor();
    // The view is 8 units wide and the range ends at 5, so the camera may go no further than 5 - 4
    // = 1. The actor at 0 is then 1 unit to its left, or -160 in the window. A follower placed
    // before the camera was drawn back from 3 would stand near -480.
    RunLua(R"(
        anchor = actor.sceneObject:AddComponent(Host.VEXA.UI.UIBridge)
        anchor.m_targetWindowName, anchor.m_prefab = "FloatingUI", Host.Engine.SceneObject()
        anchor:InitInstance()
        follower = Host.Engine.SceneObject():AddComponent(Host.UIFollowTarget)
        follower.transform:SetParent(window.transform, false)
        follower:Init(actor.transform, camera.MainCamera, Host.VEXA.UI.UIManager.Instance.MainCamera)

        -- The view is 8 wide, so the camera is drawn back to x = 1.
        camera:SetSceneRange(-5, 5)
        camera.transform.position = V(3, 0, -10))");
    Frames();
    RunLua(R"(
        for _, element in ipairs {block, anchor:GetInstance(), follower} do
            near(element.transform.localPosition.x, -160, 1.5)
        end)");
}

} // namespace
} // namespace Test
