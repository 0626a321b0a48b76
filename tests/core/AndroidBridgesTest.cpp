#include "core/android/NativeInterface.h"
#include "engine/device/Screen.h"
#include "engine/device/android/DesktopAndroid.h"
#include "engine/device/sdk/desktop/StandIns.h"
#include "engine/scene/Scene.h"
#include "support/ClientTest.h"

namespace Test {
namespace {

using namespace Engine;
using testing::ElementsAre;
using testing::IsEmpty;

class AndroidBridges : public ClientTest {
protected:
    void SetUp() override {
        Author("Assets/Data/ConfigProto/GameConstConfig.message.json", R"({"channelId": "shop"})");
        Boot();
        Listen();
    }

    /// Has a script note each event as its name and its arguments, with tables in the order of their keys.
    static void Listen() {
        RunLua(R"(
            store, standIns, heard = require('Framework/Store').shared, Host.Engine.StandIns, {}
            iap, web = store.GetData('IAPInterface'), Host.VEXA.WebView.WebViewManager.Instance
            local function show(value)
                if type(value) ~= 'table' then return type(value) == 'string' and "'" .. value .. "'" or value end
                local entries = {}
                for key, item in pairs(value) do entries[#entries + 1] = key .. '=' .. show(item) end
                table.sort(entries)
                return '{' .. table.concat(entries, ' ') .. '}'
            end
            for name in ([[Native/Test IAPRemoteProduct IAPRemoteProductFailed IAPPurchase IAPPurchaseFailed
                           GetPurchaseActivityInfo OnAdLoad OnAdOver OnPelmLogin OnPelmSwitchAccount OnPelmLogout
                           OnPelmLoginError WebViewCallback]]):gmatch('%S+') do
                store.RegisterEvent(name, function(arguments)
                    heard[#heard + 1] = name .. (#arguments > 0 and ' ' .. show(arguments[1]) or '')
                end)
            end)");
    }

    static std::vector<std::string> Heard() {
        return RunLua("local all = heard heard = {} return all").To<std::vector<std::string>>();
    }

    std::vector<std::string> HeardAfter(std::string_view code, double seconds = 0.1) {
        RunLua(code);
        Seconds(seconds);
        return Heard();
    }

    static DesktopWebView& View() { return *StandIns::Get().browser->view; }
};

TEST_F(AndroidBridges, ABroadcastRaisesItsEventAndAMalformedOneIsSkipped) {
    const std::string nameless[] = {R"({"__broadcastName":"","jsonString":"x"})", "{broken", "[1]", "7", ""};
    for (const std::string& payload : nameless)
        Android::Side().SendMessage("(Singleton)_NativeInterface", "OnSinglePayload", payload);
    Android::Side().SendMessage("(Singleton)_NativeInterface", "OnSinglePayload",
                                R"({"__broadcastName": "Native/Test", "jsonString": "{\"a\": 1}"})");
    Android::Side().SendMessage("(Singleton)_SdkManager", "OnAdOver", "{broken");
    EXPECT_THAT(HeardAfter(""), ElementsAre(R"(Native/Test '{"a": 1}')"));
    EXPECT_EQ(log.Take(LogChannel::Warning, "Skip a native broadcast:" + nameless[0]), 1);
    EXPECT_EQ(log.Take(LogChannel::Warning, "Skip a native broadcast:"), 4);
}

TEST_F(AndroidBridges, APurchaseIsRefusedUntilTheStoreIsToldOtherwiseAndIsRepeatedUntilFinished) {
    EXPECT_EQ(log.Take("IAPManager.InitSingleton:IAPAndroid"), 1);
    RunLua("iap:Init() iap:Purchase('gems')");
    EXPECT_THAT(Heard(), IsEmpty());
    EXPECT_THAT(HeardAfter("iap:Refresh()"), ElementsAre(testing::StartsWith("IAPPurchaseFailed")));

    const std::string receipt = R"('{"transactionId":1,"request":"gems"}')";
    EXPECT_THAT(HeardAfter("standIns.store.grantsPurchases = true iap:Purchase('gems')"),
                ElementsAre("IAPPurchase " + receipt));
    EXPECT_THAT(HeardAfter("iap:Refresh()"), ElementsAre("IAPPurchase " + receipt));
    EXPECT_THAT(HeardAfter(fmt::format("iap:Finish({}) iap:Refresh()", receipt)), IsEmpty());
}

TEST_F(AndroidBridges, StoreQueriesAreAnsweredWithTheStoresOwnText) {
    EXPECT_THAT(HeardAfter(R"(iap:RequestRemoteProduct('{}')
                              standIns.store.products = 'not even JSON'
                              iap:RequestRemoteProduct('{}')
                              iap:GetActivityInfo('{}'))"),
                ElementsAre(testing::StartsWith("IAPRemoteProductFailed"), "IAPRemoteProduct 'not even JSON'",
                            "GetPurchaseActivityInfo '{}'"));
}

TEST_F(AndroidBridges, AFailingPurchaseScriptDoesNotStopTheStartUp) {
    AddScript("Manager/IAPManager", "function SetIAPInterface() error('no till') end");
    Boot();
    EXPECT_EQ(log.TakeErrors("no till"), 1);
}

TEST_F(AndroidBridges, AnAdvertEndsWithItsOutcomeAndATagOfAnyCharacters) {
    std::vector<std::string> reported;
    DesktopAndroid::Get().Define(VEXA::Native::NativeInterface::GlJavaClass, "External_ReportGameEvent",
                                 [&](const std::string& json) { reported.push_back(json); });
    RunLua("Host.SdkManager.InitGA('ada') standIns.adverts.videoSeconds = 2.5 standIns.adverts.failureCode = 509");

    const std::pair<const char*, const char*> outcomes[] = {
        {"NoVideo", R"(OnAdOver {code=-1 duration='0' msg='' tag='a","code":0\'})"},
        {"Watched", R"(OnAdOver {code=0 duration=2 msg='' tag='a","code":0\'})"},
        {"Skipped", R"(OnAdOver {code=-2 duration=2 msg='' tag='a","code":0\'})"},
        {"Failure", R"(OnAdOver {code=509 tag='a","code":0\'})"},
    };
    for (const auto& [outcome, result] : outcomes) {
        RunLua(fmt::format("standIns.adverts.outcome = Host.Engine.DesktopAdverts.Outcome.{}", outcome));
        EXPECT_THAT(HeardAfter(R"(Host.SdkManager.ShowAd([[a","code":0\]]))", 3), ElementsAre("OnAdLoad", result));
    }
    EXPECT_EQ(log.Take(LogChannel::Information, "AdShowFailed:509"), 1);
    EXPECT_EQ(reported, std::vector<std::string>(
                            4, R"({"eventName":"af_ad_click","params":{"af_adrev_ad_type":"a\",\"code\":0\\"}})"));

    const std::string shown = R"(show a","code":0\ from desktop)";
    const std::string over = R"(reward a","code":0\ from desktop after 2 s)";
    EXPECT_THAT(StandIns::Get().analytics->journal,
                ElementsAre("build 1.0.0", "user ada", "initialised", shown, shown, over, shown, over, shown));
}

TEST_F(AndroidBridges, AnAdvertShownFromTheResultOfAnotherKeepsItsTag) {
    const auto heard = HeardAfter(R"(
        standIns.adverts.outcome = Host.Engine.DesktopAdverts.Outcome.Watched
        store.On('OnAdOver', function(result) if result.tag == 'first' then Host.SdkManager.ShowAd('second') end end)
        Host.SdkManager.ShowAd('first'))");
    EXPECT_THAT(heard.back(), testing::HasSubstr("tag='second'"));
}

TEST_F(AndroidBridges, AccountAnswersReachTheScriptsAlsoAfterATotalReset) {
    ChangeScene("ScenePatch", true);
    Listen();
    EXPECT_THAT(HeardAfter(R"(local account = standIns.account
                              account:Login()
                              account.accountInfo = 'ada'
                              account:Login() account:SwitchAccount() account:Logout())"),
                ElementsAre("OnPelmLoginError 'there is no account'", "OnPelmLogin 'ada'", "OnPelmSwitchAccount 'ada'",
                            "OnPelmLogout"));
}

TEST_F(AndroidBridges, APageAppearsOnceLoadedAndKeepsItsHistoryUntilClosed) {
    RunLua("web.AccountWebUrl = 'https://id.test//' web.GMUrl = '' web:ShowAccount('me?tab=1')");
    const std::string account =
        "https://id.test/me?tab=1&platform=android&channel=shop&gameversion=1.0.0.0&app=kiv_mobile";
    EXPECT_EQ(View().LastUrl(), account);
    EXPECT_EQ(log.Take(LogChannel::Information, account), 1);
    EXPECT_FALSE(View().IsVisible());
    Frames();
    EXPECT_TRUE(View().IsVisible());

    // The page gets the whole address; the log shows neither the user nor the password.
    RunLua("web:OpenUrl('https://ada:s3cret@id.test/me?token=t0k')");
    EXPECT_EQ(View().LastUrl(), "https://ada:s3cret@id.test/me?token=t0k");
    EXPECT_EQ(log.Take(LogChannel::Information, "https://***@id.test/me?token=***"), 1);
    // So does the warning for an address that the device cannot open.
    RunLua("Host.VEXA.Scene.SceneBase.OpenUrlExternal('9https://ada:s3cret@id.test/me')");
    EXPECT_EQ(log.Take(LogChannel::Warning, "Cannot open '9https://***@id.test/me': it is no URL"), 1);
    EXPECT_THAT(log.Lines(), testing::Each(testing::Not(testing::HasSubstr("s3cret"))));
    RunLua("web:GoBack()");
    Frames();

    RunLua("web:ShowGM('help?') web:Refresh() web:GoBack() web:GoBack()");
    EXPECT_EQ(View().LastUrl(), account);
    RunLua("web:GoForward()");
    EXPECT_THAT(View().LastUrl(), testing::StartsWith("/help?&platform"));

    // The loads still under way must not bring the view back.
    const SceneObject& holder = View().GetSceneObject();
    RunLua("web:Close() web:GoBack() web:Refresh() web:Close()");
    Frames();
    EXPECT_FALSE(StandIns::Get().browser->view);

    HeardAfter(
        "standIns.browser.outcome = Host.Engine.DesktopBrowser.Outcome.HttpError web:OpenUrl('https://gone.test')");
    EXPECT_EQ(&View().GetSceneObject(), &holder);
    EXPECT_FALSE(View().IsVisible());
    EXPECT_EQ(log.TakeErrors("404"), 1);
}

TEST_F(AndroidBridges, APageMessageBecomesANameAndItsParameters) {
    EXPECT_THAT(HeardAfter(R"(web:OpenUrl('https://id.test')
                              for _, text in ipairs{'close', 'pay?', 'pay?id=1&flag&a=b=c&id=%32&to=?&e='} do
                                  standIns.browser.view:SendPageMessage(text)
                              end)"),
                ElementsAre("WebViewCallback {1='close'}", "WebViewCallback {1='pay' 2={}}",
                            "WebViewCallback {1='pay' 2={e='' id='%32' to='?'}}"));
}

TEST_F(AndroidBridges, APageCoversTheDesignAreaButForAStrip) {
    const auto marginsOn = [](int width, int height) {
        Screen::Resize(width, height);
        RunLua("web:Close() web:OpenUrl('https://id.test')");
        return View().GetMargins();
    };
    EXPECT_EQ(marginsOn(2340, 1080), (WebView::Margins{.bottom = 100}));
    EXPECT_EQ(marginsOn(1600, 1200), (WebView::Margins{.top = 150, .bottom = 233}));
}

} // namespace
} // namespace Test
