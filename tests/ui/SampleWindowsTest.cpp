/*
 * Plays the sample game from its boot through login, lobby, shop and patch windows as a player
 * would, clicking controls by window name and path and reading the texts that result. A server
 * started inside the test answers in one case; in another a bare peer takes its place, so that the
 * guest's way in is exercised. Steps that need no long wait pass a FrameBudget. Some checks go
 * past the texts, to the requested music, the active scene or single pixels.
 */
#include "core/managers/GameGlobal.h"
#include "engine/canvas/controls/Button.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/text/TextGraphic.h"
#include "engine/scene/Scene.h"
#include "net/push/PushClient.h"
#include "net/push/PushManager.h"
#include "render/sound/SFXManager.h"
#include "server/SampleServer.h"
#include "support/CanvasSupport.h"
#include "support/SampleTest.h"
#include "support/common/Drawing.h"
#include "support/common/RawPeer.h"
#include "ui/windows/UIManager.h"

namespace Test {
namespace {

using namespace Engine;
using testing::EndsWith;
using testing::HasSubstr;
using VEXA::UI::UIManager;

class SampleWindows : public SampleTest {
protected:
    void BootToLogin(const std::string& directoryUrl) {
        Boot();
        VEXA::Network::PushManager::Instance()->GetComponent<VEXA::Network::PushClient>()->m_streamTimeout = 0;
        // The server address has to be in the shared data before the scene changes, since the
        // login that follows depends on it.
        GameGlobal::Instance()->SetData("DynamicConfig", Value::Map({{"dirServerUrls", Value::List({directoryUrl})}}));
        ChangeScene("SceneLogin");
    }

    // The default location is taken where Text is called and handed on, so a failure points to the
    // line in the test and not to this helper.
    std::string Text(std::string_view window, std::string_view path, std::optional<FrameBudget> budget = std::nullopt,
                     std::source_location line = std::source_location::current()) {
        return Part<TextGraphic>(window, path, budget, line).Text();
    }
};

TEST_F(SampleWindows, LogInBuyAndGetKicked) {
    Sample::SampleServer server;
    BootToLogin(server.Url("/dir"));
    Click("Login", "Play");
    EXPECT_EQ(Text("Lobby", "StatusBar/Player/Name"), "Wanderer");
    EXPECT_EQ(VEXA::SFX::SFXManager::Instance()->GetRequestedMusic(), "Music");

    // The shop, its store and the wallet answer within the frames.
    Click("Lobby", "Content/Shop", FrameBudget());
    // The first attempt fails for want of money. Buying the pouch in between is what lets the same
    // click succeed later.
    Click("Shop", "Panel/GoldOffer/Gold", FrameBudget());
    EXPECT_THAT(Text("MessageBox", "Panel/Message", FrameBudget()), HasSubstr("not have enough"));
    Click("MessageBox", "Panel/OK", FrameBudget());
    Click("Shop", "Panel/PouchOffer/Pouch", FrameBudget());
    Click("Shop", "Panel/GoldOffer/Gold", FrameBudget());
    Hand(*this).Tap(Key::Escape);
    Seconds(0.3);
    EXPECT_THAT(Text("Lobby", "StatusBar/Gold/Amount", FrameBudget()), EndsWith(" 1.5K"));
    EXPECT_THAT(Text("Lobby", "StatusBar/Gems/Amount", FrameBudget()), EndsWith(" 10"));

    // The server throws out a player whose token it does not know.
    RunLua(R"(
        local store, push = require("Framework/Store").shared, Host.VEXA.Network.PushManager.Instance
        store.GetData("AccountCache").accessToken = "stale"
        store.TriggerData("AccountCache")
        push:Disconnect()
        push:Connect())");
    EXPECT_THAT(Text("MessageBox", "Panel/Message"), HasSubstr("no longer valid"));
    log.Take("Kick_NotSignedIn");
    // A handle turns false once its object is destroyed, so waiting on it shows that the old
    // manager has gone, not just that the scene has changed.
    const Handle<UIManager> before = UIManager::Instance();
    Click("MessageBox", "Panel/OK");
    RunUntil([&] { return !before && Scene::ActiveName() == "ScenePatch"; });
    EXPECT_EQ(log.Take("LuaEnv dispose failed"), 0);
}

TEST_F(SampleWindows, OfflineOneEntersAsAGuestAndMessagesStack) {
    const RawPeer nobody;
    BootToLogin(nobody.Url("/dir"));
    Click("Login", "Play");
    EXPECT_THAT(Text("MessageBox", "Panel/Message"), HasSubstr("cannot be reached"));
    Click("MessageBox", "Panel/OK");
    // A guest's lobby and its messages need no answer from anyone.
    EXPECT_EQ(Text("Lobby", "StatusBar/Player/Name", FrameBudget()), "Guest");

    // The same click is made twice, first under a lock, where it must open nothing, and then
    // without it, so the missing window is the lock's doing.
    UIManager::Instance()->SetInputLock(1024, true);
    Click("Lobby", "Content/SignOut", FrameBudget());
    EXPECT_FALSE(UIManager::Instance()->FindWindow("MessageBox"));
    UIManager::Instance()->SetInputLock(1024, false);

    Click("Lobby", "Content/SignOut", FrameBudget());
    // This message arrives while the sign-out question is still open. It is answered first, and
    // the question underneath must still take its Yes.
    GameGlobal::Instance()->TriggerEvent("ShowMessageOK", "Meanwhile");
    Click("MessageBox", "Panel/OK", FrameBudget());
    Click("MessageBox", "Panel/Yes", FrameBudget());
    EXPECT_TRUE(Part<Button>("Login", "Play").IsInteractable());
}

TEST_F(SampleWindows, TheBalanceShowsNothingWonBeforeAnyFight) {
    Boot();
    RunLua("Host.VEXA.UI.UIManager.Instance:AcquireWindow('Balance')");
    EXPECT_EQ(Text("Balance", "Panel/Title") + Text("Balance", "Panel/Time"), "");
    EXPECT_EQ(Text("Balance", "Panel/Gold"), "+0");
    RunLua("local Wallet = require 'Player/Wallet'; assert(Wallet.Count(Wallet.Gold) == 0)");
}

TEST_F(SampleWindows, ThePatchBarAndATapShowInPixels) {
    EnableDrawing(*this, 320, 180);
    Boot();
    RunLua("Host.VEXA.Utility.Extensions.AddChild(Host.Engine.SceneObject(), 'Scenery/Backdrop')");
    UIManager::Instance()->AcquireWindow("Patch");
    // 1024 of 2048 is one half, so the filled part ends at the middle of the bar: five pixels to
    // the left show its colour, five to the right do not.
    GameGlobal::Instance()->TriggerEvent("Patch/DownloadProgress", 1024, 2048);
    Frames();
    EXPECT_EQ(Text("Patch", "Progress/Status", FrameBudget()), "Downloading 1.00 KB of 2.00 KB");
    const Image& bar = Part<Image>("Patch", "Progress/Track/Bar", FrameBudget());
    const glm::ivec2 middle = ScreenPointOf(bar);
    EXPECT_THAT(PixelAt(middle.x - 5, middle.y), IsColor(bar.GetColor()));
    EXPECT_THAT(PixelAt(middle.x + 5, middle.y), testing::Not(IsColor(bar.GetColor(), 60)));

    const auto tapBrightens = [&](glm::ivec2 point) {
        const Pixel before = PixelAt(point.x, point.y);
        Hand(*this).Click(point);
        return PixelAt(point.x, point.y).g > before.g + 40;
    };
    EXPECT_TRUE(tapBrightens({middle.x + 40, middle.y}));
    EXPECT_TRUE(tapBrightens({20, 10})); // while the first still plays
    UIManager::Instance()->ToggleTouchEffect(false);
    // The point has not been tapped before, so no earlier effect can brighten it.
    EXPECT_FALSE(tapBrightens({300, 10}));
}

} // namespace
} // namespace Test
