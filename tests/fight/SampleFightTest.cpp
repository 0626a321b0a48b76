/*
 * Plays the sample game as a player would and checks the overhead block that it ships. The first
 * test goes from the lobby into a fight, tries the on-screen button and then the keys, and leaves
 * through the balance window with its reward. The second needs no fight: it makes the block from
 * its template and sets each bar directly.
 */
#include "support/SampleTest.h"
#include "support/common/Drawing.h"

namespace Test {
namespace {

using namespace Engine;

using SampleFight = SampleTest;

TEST_F(SampleFight, IsPlayedFromTheLobbyToTheBalanceAndBack) {
    EnableDrawing(*this, 64, 36);
    Boot();
    // Taken out of the log here, so that it does not count among the warnings at the end, which
    // must number 0.
    log.Take(LogChannel::Warning, "New version detected");
    ChangeScene("SceneLobby");
    // Nothing from here on waits for another thread: the frames alone bring it.
    Click("Lobby", "Content/Fight", FrameBudget());

    const Transform& right = Part<Transform>("Fight", "Right", FrameBudget());
    Seconds(0.5);
    Hand finger(*this);
    // The finger stays down for 0.2 s of game time, since walking goes on only while the button is
    // held.
    finger.Press(ScreenPointOf(right));
    Seconds(0.2);
    finger.Release();
    // The global battle is also what the script below steers by. It strikes only when the nearest
    // slime is closer than 1.9 and on the side the hero faces; otherwise it walks towards the
    // slime, which also turns the hero round. The keys are fed anew on each frame, and the loop
    // ends with the last slime or with the hero.
    RunLua("battle = require('Logic/Level/LevelControllerManager').battle; assert(battle.hero.x > 0.8)");

    // Goes for the nearest slime by the keys, in some 18 s of game time.
    PlayLua(R"(
        local Input, Key, hero = Host.Engine.Input, Host.Engine.Key, battle.hero
        Input.FeedKey(Key.B, true)
        while #battle.slimes > 0 and hero.health > 0 do
            local gap = math.huge
            for _, slime in ipairs(battle.slimes) do
                if math.abs(slime.x - hero.x) < math.abs(gap) then gap = slime.x - hero.x end
            end
            local strikes = math.abs(gap) < 1.9 and gap * hero.face > 0
            Input.FeedKey(Key.Left, not strikes and gap < 0)
            Input.FeedKey(Key.Right, not strikes and gap >= 0)
            Input.FeedKey(Key.Space, strikes)
            Input.FeedKey(Key.Up, strikes)
            coroutine.yield()
        end
        assert(hero.health > 0))",
            FrameBudget::Seconds(60));

    // The script has made sure that the hero is alive, so this is the window after a victory.
    Click("Balance", "Panel/Continue", FrameBudget());
    Part<Transform>("Lobby", "Content", FrameBudget());
    RunLua("local Wallet = require 'Player/Wallet'; assert(Wallet.Count(Wallet.Gold) == 160)");
    EXPECT_EQ(log.Take(LogChannel::Warning, ""), 0);
}

TEST_F(SampleFight, TheOverheadBlockHasEveryPartAndShowsWhatAScriptAsksFor) {
    Boot();
    // The fields are checked by name first, so a part missing from the template is reported as
    // itself and not as a failed call later. A fill of 0.25 is exact in binary and can be compared
    // directly, whereas 2 / 5 = 0.4 is not and needs a tolerance.
    RunLua(R"(
        local assets = Host.VEXA.Asset.AssetManager.Instance
        local block = assets:InstantiateTemplate("GamePlay/Logic/Actor/MonsterUIBridgeNew"):GetComponent(Host.ActorUI)
        for _, field in ipairs {"hpBG", "hpVal", "hpText", "pickUpBG", "pickUpVal", "pickUpImage", "nameText",
                                "m_UIHPNumberTemplate", "m_Hud", "weaponBG", "weaponCount", "weaponText"} do
            assert(block[field], field)
        end
        assert(block.hpText.sceneObject.isActiveSelf and block.hpText.text == "", "an empty health text")
        for _, part in ipairs {block.pickUpBG, block.weaponBG} do
            assert(not part.isActiveSelf, "what the sample has no use for is hidden")
        end

        local icon = assert(assets:LoadAsset("UI/Atlas/Fight", block, nil, Host.Engine.Texture))
        block:SetHpVisible(true, 24, 0.5, "5/10")
        block:SetPickUpVisible(true, 40, 0.25, icon)
        block:SetWeaponUsageVisible(true, 56, 5, 2)
        assert(block.hpBG.isActive and block.hpText.sceneObject.isActive and block.hpText.text == "5/10")
        assert(block.pickUpBG.isActive and block.pickUpVal.fill == 0.25 and block.pickUpImage.texture == icon)
        assert(block.weaponBG.isActive and block.weaponText.text == "2/5" and block.weaponText.sceneObject.isActive)
        assert(math.abs(block.weaponCount.fill - 0.4) < 1e-6))");
}

} // namespace
} // namespace Test
