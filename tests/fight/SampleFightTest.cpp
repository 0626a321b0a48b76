#include "engine/scene/Transform.h"
#include "support/ClientTest.h"
#include "support/common/Drawing.h"
#include "support/common/Gestures.h"
#include "ui/windows/UIManager.h"

namespace Test {
namespace {

using namespace Engine;

class SampleFight : public ClientTest {
protected:
    const Transform& Part(std::string_view window, std::string_view path) {
        const auto find = [&] { return VEXA::UI::UIManager::Instance()->FindWindow(window); };
        RunUntil([&] { return find() != nullptr; });
        Seconds(0.5);
        return *find()->GetTransform().Find(path);
    }
};

TEST_F(SampleFight, IsPlayedFromTheLobbyToTheBalanceAndBack) {
    baseTrees.insert(baseTrees.end() - 1, SourcePath("sample/game"));
    EnableDrawing(*this, 64, 36);
    Boot();
    log.Take(LogChannel::Warning, "New version detected");
    ChangeScene("SceneLobby");
    Hand(*this).Click(Part("Lobby", "Content/Fight"));

    Hand finger(*this);
    finger.Press(ScreenPointOf(Part("Fight", "Right")));
    Seconds(0.2);
    finger.Release();
    RunLua("battle = require('Logic/Level/LevelControllerManager').battle; assert(battle.hero.x > 0.8)");

    // Goes for the nearest slime by the keys.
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
        assert(hero.health > 0))");

    Hand(*this).Click(Part("Balance", "Panel/Continue"));
    Part("Lobby", "Content");
    RunLua("local Wallet = require 'Player/Wallet'; assert(Wallet.Count(Wallet.Gold) == 160)");
    EXPECT_EQ(log.Take(LogChannel::Warning, ""), 0);
}

} // namespace
} // namespace Test
