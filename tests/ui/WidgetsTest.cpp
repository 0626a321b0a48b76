/*
 * Drives window widgets and their script helpers from end to end: objects are written as JSON, a
 * window is booted from them, Lua binds callbacks or asserts on the state, and fed clicks, keys
 * and time make things happen. Callbacks leave words through note, and Notes hands them back
 * joined by spaces and empties the list, so the compared strings show which handlers ran and in
 * what order. Show has to run before a script uses get, near, noter or window, since it defines
 * them. Most expected positions follow from squares of 100 units placed around the centre of the
 * screen.
 */
#include "WindowTest.h"
#include "engine/base/types/Type.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/Texture.h"
#include "engine/scene/Scene.h"
#include "support/CanvasSupport.h"
#include "support/common/Allocations.h"
#include "support/common/Drawing.h"
#include "ui/widgets/resources/ResourcePrinter.h"
#include "ui/windows/UIUtility.h"

namespace Test {

using namespace Engine;
using namespace VEXA::UI;

/// Notes the keys that a responder sends it.
struct KeyNoter final : Component {
    // The note holds the object's name and whether the key was Escape, as in "X:true", so a wrong
    // key shows up as well as a wrong receiver.
    static void Describe(Type<KeyNoter>& type) {
        type.Base<Component>().Method("OnKey(key)", [](KeyNoter& self, Key key) {
            ClientRig::RunLua(fmt::format("note('{}:{}')", self.Name(), key == Key::Escape));
        });
    }
};
ENGINE_REGISTER(KeyNoter);

namespace {

/// A window "W" on a screen of 1280 by 720, where a unit is a pixel and the centre is (640, 360).
class Widgets : public WindowTest {
protected:
    static constexpr Vector2 Centre{640, 360};

    /// A square of 100 that can be hit, `x` to the right of the centre.
    static std::string Square(std::string_view name, std::string_view components = "", int x = 0,
                              std::string_view children = "") {
        // The comma before the extra components is written only when there are some, because JSON
        // allows none before a closing bracket. The image comes first and is what makes the square
        // something to hit. Children are passed as ready JSON, joined by commas.
        return fmt::format(R"({{"name": "{}", "components": [
            {{"$type": "Engine.RectangleTransform", "sizeDelta": [100, 100], "anchoredPosition": [{}, 0]}},
            {{"$type": "Engine.Image"}}{}{}], "children": [{}]}})",
                           name, x, components.empty() ? "" : ",", components, children);
    }

    // The font and the window must be authored before Boot, and the window is acquired only after
    // it. The names in the script are globals on purpose, so that later RunLua calls of the same
    // test can use them.
    void Show(std::initializer_list<std::string> children) {
        AuthorFont(*this);
        AddWindow("W", {.children = fmt::format("{}", fmt::join(children, ","))});
        Boot();
        RunLua(R"(
            UI, Engine = Host.VEXA.UI, Host.Engine
            window = ui:AcquireWindow("W")
            function get(name, type) return find(name):GetComponent(type) end
            function near(a, b) return math.abs(a - b) < 0.02 end
            function noter(what) return function() note(what) end end)");
        Frames(3);
        // Drops whatever was noted while the window came up, so that each test starts with an
        // empty list.
        Notes();
    }

    Hand hand{*this};
};

TEST(UIUtilityNumbers, AreShortenedToThreeDigits) {
    EngineRig rig;
    rig.Start();
    // Negative numbers and those below a thousand stay whole. The unit is picked from the number
    // before it is shortened: 999999 is still below a million, so it ends as 1000K and not as 1M.
    const std::pair<std::int64_t, const char*> cases[] = {
        {-5000, "-5000"}, {999, "999"},      {1000, "1K"},      {1234, "1.23K"},       {1999, "2K"},
        {45678, "45.6K"}, {999999, "1000K"}, {1'000'000, "1M"}, {1'000'000'000, "1B"}, {2'500'000'000, "2.5B"},
    };
    for (const auto& [number, text] : cases) EXPECT_EQ(UIUtility::ShortNumber(number), text);
    // Digits beyond the third are cut, not rounded: 9.999 keeps two decimals and 99.99 keeps one.
    EXPECT_EQ(UIUtility::ReserveNumber(9.999f), 9.99f);
    EXPECT_EQ(UIUtility::ReserveNumber(99.99f), 99.9f);
    // 45678 was already shortened in the loop above, so this measures a repeated call, which has
    // to come from the cache.
    EXPECT_EQ(AllocationsOf([] { UIUtility::ShortNumber(45678); }), 0);
}

TEST_F(Widgets, HelpersServeScripts) {
    Author("Assets/Data/Localization/localization_en.locale.json", R"({"Hello": "Hello {0}", "Help": "Read on"})");
    EnableDrawing(*this, 64, 36);
    Show({Square("A"), Square("B", R"({"$type": "HelpButton", "m_localiztionKey": "Help"})", 150),
          R"({"name": "Text", "components": [{"$type": "Engine.RichLabel", "text": "kept"}]})"});
    // The cache is keyed by the number in thousands, so an entry planted at 1.5 is what
    // ShortNumber(1500) returns until the cache is cleared. A missing text leaves the label as it
    // was. A spans 590 to 690 and B 740 to 840, hence no overlap. BindKeyEvent has to fail on A,
    // which has no key responder. The tween is completed at once and must still hand its end
    // value, 4, to the setter.
    RunLua(R"(
        local Utility, Extensions = UI.UIUtility, UI.UIExtensions
        Utility.shortNumberK[1.5] = "many"
        assert(Utility.ShortNumber(1500) == "many")
        Utility.ClearShortNumberCache()
        assert(Utility.ShortNumber(1500) == "1.5K" and Utility.shortNumberK[1.5] == "1.5K")

        local label, hash = get("Text", Engine.RichLabel), Host.VEXA.Utility.RuntimeUtilitly.CalculateHash
        Extensions.SetString(label, hash("Missing"))
        assert(label.text == "kept")
        Extensions.SetString(label, hash("Hello"), {"you"})
        assert(label.text == "Hello you")

        assert(not Extensions.RectOverlaps(find("A").transform, find("B").transform))
        assert(Extensions.RectOverlaps(find("A").transform, window.transform))
        local image = get("A", Engine.Image)
        local own = Extensions.GetInstanceMaterial(image)
        assert(own == image.material and Extensions.GetInstanceMaterial(image) == own)
        assert(not pcall(Extensions.BindKeyEvent, find("A"), print))
        assert(not pcall(Extensions.BindEventHandler, Engine.Image, find("A"), print))

        store.On("ShowMessageOK", note)
        get("B", Host.HelpButton):OnButtonClick()
        local Options = Host.PlayerOptions
        assert(not Host.UIPlayerOptions.HasOption(Options.Guild))
        local options = find("A"):AddComponent(Host.UIPlayerOptions)
        options.Options = Options.Friends | Options.Guild
        options:UpdateOptions()
        assert(Host.UIPlayerOptions.HasOption(Options.Guild) and not Host.UIPlayerOptions.HasOption(Options.BlackList))

        Utility.MotivoFloat(function() return 2 end, function(value) moved = value end, 4, 1):Complete()
        assert(moved == 4)

        plane = Engine.SceneObject("Plane"):AddComponent(Engine.MeshRenderer)
        plane.materials = {own})");
    EXPECT_EQ(Notes(), "Read on");

    // The capture is expected as the main texture of the plane's material. The centre pixel is
    // white because square A covers it, and the plane is widened to the ratio of the screen, 64 to
    // 36.
    Ui().StartRoutine(UIUtility::CaptureScreen());
    Frames();
    const Texture* shot = Scene::Find("Plane")->GetComponent<Renderer>()->SharedMaterial()->MainTexture();
    EXPECT_THAT(shot->Read().At(32, 18), IsColor(Colors::White));
    EXPECT_FLOAT_EQ(Scene::Find("Plane")->GetTransform().LocalScale().x, 64.0f / 36);

    // One quad is baked, whose second texture coordinates run from 0 at the first corner to 1 at
    // the opposite one, whatever part of an atlas the first set uses.
    const Owned<Mesh> baked(UIUtility::BakeUIMesh(*Scene::Find("A")));
    ASSERT_EQ(baked->Vertices().size(), 4);
    EXPECT_EQ(baked->Vertices()[0].uv2, Vector2(0));
    EXPECT_EQ(baked->Vertices()[2].uv2, Vector2(1));
}

TEST_F(Widgets, SmartSettersLeaveARectangleInPlace) {
    Show({Square("A", "", 30, Square("Inner"))});
    // The square is 100 wide and sits 30 to the right, so its corner is at 30 - 50 = -20 and -50,
    // and it must stay there after each change to pivot or anchors. 0.7503 is rounded to 0.75; the
    // factor of 1000 makes the tolerance of near fine enough to tell them apart. Round sends
    // halves upwards, so -2.5 gives -2. With a parent of width 0, the anchor still has to take its
    // value without spoiling the size.
    RunLua(R"(
        local Extensions, rect = Host.VEXA.Utility.Extensions, find("A").transform
        for _, change in ipairs {
            function() Extensions.SetPivotX(rect, 0.2) end,
            function() Extensions.SetAnchorMinSmart(rect, {0.25, 0.125}) end,
            function() Extensions.SetAnchorSmart(rect, 0.7503, 0, true, true, false, true) end,
            function() Extensions.SetPivotSmart(rect, 1, 1, true, false) end,
        } do
            change()
            local corner = Extensions.GetRectReferenceCorner(rect, true)
            assert(near(corner.x, -20) and near(corner.y, -50) and near(rect.size.x, 100) and near(rect.size.y, 100))
        end
        assert(near(rect.anchorMax.x * 1000, 750) and rect.pivot.y == 1)
        assert(Extensions.Round(2.5) == 3 and Extensions.Round(-2.5) == -2)

        local inFlatParent = find("Inner").transform
        Extensions.SetWidth(rect, 0)
        Extensions.SetAnchorSmart(inFlatParent, 0.75, 0, true, true, false, false)
        assert(inFlatParent.anchorMax.x == 0.75 and inFlatParent.size == Engine.Vector2(100, 100))

        local image = get("A", Engine.Image)
        Extensions.SetColor(image, 0xFF000080)
        Extensions.SetColor(image, "#nonsense")
        Extensions.SetRGBKeepA(image, "#00ff00")
        assert(image.color.r == 0 and image.color.g == 1 and near(image.color.a, 0.5)))");
    // The unreadable colour is reported once and changes nothing: the alpha of 0x80, about 0.5,
    // set before it is still there after SetRGBKeepA.
    EXPECT_EQ(log.TakeErrors("can not parse color string:#nonsense"), 1);
}

TEST_F(Widgets, OnlyTheFirstResponderInSightHearsAKey) {
    const auto* responder = R"({"$type": "VEXA.UI.UIKeyResponser", "m_keyCode": "Escape"}, {"$type": "Test.KeyNoter"})";
    // Both squares listen for Escape, and X comes first in the window. The tap on A must reach
    // neither of them.
    Show({Square("X", responder), Square("Y", responder)});
    hand.Tap(Key::A).Tap(Key::Escape);
    EXPECT_EQ(Notes(), "X:true");

    Scene::Find("X")->SetActive(false);
    // Press and release are both fed before a frame runs, and nobody is to hear them. The ordinary
    // tap after that goes to Y, as X is no longer active.
    Input::FeedKey(Key::Escape, true);
    Input::FeedKey(Key::Escape, false);
    Frames();
    EXPECT_EQ(Notes(), "");
    hand.Tap(Key::Escape);
    EXPECT_EQ(Notes(), "Y:true");
}

TEST_F(Widgets, BoundCallbacksReplaceEachOtherAndWaitForTheirTween) {
    const auto tween = [](std::string_view id) {
        return fmt::format(R"({{"$type": "Engine.AuthoredTween", "id": "{}", "to": 1, "duration": 0.2}})", id);
    };
    // The tweens last 0.2 seconds under the ids "touch" and "press". Neither square has a handler
    // component of its own, so the Bind functions have to work on bare objects.
    Show({Square("Button", tween("touch")), Square("Pad", tween("press"), 200)});
    RunLua(R"(
        for _, name in ipairs {"first", "button"} do UI.UIExtensions.BindButtonEvent(find("Button"), noter(name)) end
        for _, kind in ipairs {"Release", "Click", "BeginDrag", "EndDrag"} do
            UI.UIExtensions["Bind" .. kind .. "Event"](find("Pad"), noter(kind))
        end
        UI.UIExtensions.BindPressEvent(find("Pad"), function(event) note(math.floor(event.position.x)) end)
        UI.UIExtensions.ClickButton(find("Button")))");
    // The click has been made, but its callback waits for the "touch" tween. Once that is over
    // only "button" is noted, as the second binding replaced the first.
    EXPECT_EQ(Notes(), "");
    Seconds(0.3);
    EXPECT_EQ(Notes(), "button");

    // The pad spans 790 to 890, so both gestures stay on it. Release, Click and the drag events
    // are noted at once, while the press callback waits for its tween. The second press comes
    // before the first tween is over, so only the position 850 is noted, and last.
    hand.Click({830, 360}).Fling({850, 360}, {880, 360}, 1);
    Seconds(0.3);
    EXPECT_EQ(Notes(), "Release Click BeginDrag Release EndDrag 850");
}

TEST_F(Widgets, AnEventIsPassedThroughOnceToEachCaptorOfItsTag) {
    // The captor receives events of its tag, and the click handler passes its own events on under
    // that tag. An object with both could send an event round in circles, so the tests count how
    // often each name is noted.
    const auto passing = [](std::string_view tag) {
        return fmt::format(R"({{"$type": "VEXA.UI.EventCaptor", "PassEventTag": "{0}"}},
                              {{"$type": "VEXA.UI.PointerClickHandler", "PassEventTag": "{0}"}})",
                           tag);
    };
    const auto* round =
        R"({"$type": "Engine.SphereVolume", "radius": 50}, {"$type": "VEXA.UI.Collider2DRaycastFilter"})";
    Show({Square("Low", passing("T")), Square("Other", passing("U")), Square("Round", passing("T") + "," + round),
          Square("Top", passing("T"))});
    RunLua(R"(for _, name in ipairs {"Low", "Other", "Round", "Top"} do
                  UI.UIExtensions.BindClickEvent(find(name), noter(name))
              end)");
    // 45 from the centre is still inside the circle of radius 50, so Round takes part. Other lies
    // there too, but its tag is U and it hears nothing.
    hand.Click(Centre + Vector2(45, 0));
    EXPECT_EQ(Notes(), "Top Round Low");
    // This point is about 64 from the centre: inside the squares, but outside the circle, so the
    // filter leaves Round out.
    hand.Click(Centre + Vector2(45, 45));
    EXPECT_EQ(Notes(), "Top Low");
}

TEST_F(Widgets, AHandlerBelowTheHitObjectAlsoHearsTheEventItPassesToItsOwnCaptor) {
    // In the test above, Top is hit itself and notes the click once. Here Face covers Holder and
    // is what gets hit. The click climbs to Holder's handler, which passes it on, and Holder's
    // captor takes it as a second one.
    Show({Square("Holder", R"({"$type": "VEXA.UI.EventCaptor", "PassEventTag": "T"},
                              {"$type": "VEXA.UI.PointerClickHandler", "PassEventTag": "T"})",
                 0, Square("Face"))});
    RunLua("UI.UIExtensions.BindClickEvent(find('Holder'), noter('Holder'))");
    hand.Click(Centre);
    EXPECT_EQ(Notes(), "Holder Holder");
}

TEST_F(Widgets, AButtonActionTellsAClickFromAHold) {
    Show({Square("A", R"({"$type": "ButtonAction"})")});
    // In this Lua table "Press" has the explicit index 0 and the other names follow from 1, so
    // Hold is 3 and HoldRelease is 4.
    RunLua(R"(
        action = get("A", Host.ButtonAction)
        action.onTrigger = function(key) note(({[0] = "Press", "Release", "Click", "Hold", "HoldRelease"})[key]) end)");
    const auto pressFor = [&](double seconds, std::string_view then = "") {
        hand.Press(Centre);
        Seconds(seconds);
        RunLua(then);
        hand.Release();
        return Notes();
    };
    // The limit for a hold lies between the two times: 0.3 seconds still ends in a click, while at
    // 0.8 Hold has fired during the press and the release gives HoldRelease in place of Click.
    EXPECT_EQ(pressFor(0.3), "Press Release Click");
    EXPECT_EQ(pressFor(0.8), "Press Hold Release HoldRelease");
    // After Reset, a Release called by script notes nothing, but the real release that follows
    // still counts as a click.
    EXPECT_EQ(pressFor(0.1, "action:Reset(); action:Release(); note('reset')"), "Press reset Release Click");
}

TEST_F(Widgets, AKeyClicksAButtonOnlyWhenTappedQuickly) {
    Show({Square("A", R"({"$type": "Engine.Button"},
        {"$type": "KeyboardButton", "m_target": "#", "m_keyCode": "K", "m_triggerAction": "PressAndRelease"})")});
    RunLua("UI.UIExtensions.BindButtonEvent(find('A'), noter('click'))");
    hand.Tap(Key::K);
    // Held for half a second the key is no longer a tap, so the only click noted is that of the
    // Tap above.
    Input::FeedKey(Key::K, true);
    Seconds(0.5);
    Input::FeedKey(Key::K, false);
    Frames();
    EXPECT_EQ(Notes(), "click");
}

TEST_F(Widgets, AKeyboardButtonClicksAsThePrimaryPointerWhateverItsCallerHands) {
    Show({Square("A", R"({"$type": "Engine.Button"}, {"$type": "KeyboardButton", "m_target": "#"})")});
    // The first call hands over an event of the secondary button and the second none at all. Each
    // has to end in an ordinary click of the button.
    RunLua(R"(
        UI.UIExtensions.BindButtonEvent(find("A"), noter("click"))
        local keys = get("A", Host.KeyboardButton)
        keys:TriggerEvent({button = Engine.PointerButton.Secondary})
        keys:TriggerEvent())");
    Frames();
    EXPECT_EQ(Notes(), "click click");
}

TEST_F(Widgets, APrinterFollowsItsResource) {
    // The cost is fixed at 1500, so the stock alone decides whether the price can be paid.
    const auto print = [](std::string format, int stock, int size = 0, int offset = 0) {
        return ResourcePrinter::Print(std::move(format), ResType_Currency, 1, 1500, stock, true, size, offset);
    };
    Show({R"({"name": "Price", "components": [{"$type": "Engine.RichLabel"}, {"$type": "VEXA.UI.ResourceMonitor"},
                                              {"$type": "VEXA.UI.ResourcePrinter", "m_format": "{stock}/{cost}"}]})"});
    const std::string icon = R"(<sprite="UI/Atlas/Resource" name="Currency_1">)";
    // 800 is less than 1500, so the text turns red, but only from the first placeholder to the
    // last; the words around them keep their colour.
    EXPECT_EQ(print("a {icon}{cost} z", 800), "a <color=#FF4F60>" + icon + "1.5K</color> z");
    // 2000 covers the cost, so there is no colour. Size and offset wrap the icon alone, and a
    // placeholder may occur twice.
    EXPECT_EQ(print("{icon}{stock}{stock}", 2000, 30, -2), "<voffset=-2><size=30>" + icon + "</size></voffset>2K2K");
    // Braces that form no placeholder are kept as they are, and without a placeholder nothing is
    // coloured, even with a stock of 0.
    EXPECT_EQ(print("} free {", 0), "} free {");

    // An entry whose id is not 101 is ignored although it lies under that path, and a removed one
    // counts as 0. A change made while the printer is inactive shows when it is active again.
    // After the switch to 102 the old item must have no effect, and 0 of 0 is enough, so it is not
    // red.
    RunLua(R"(
        local printer, Item = get("Price", UI.ResourcePrinter), Host.ResType.Item
        local function shows(text) assert(printer.Label.text == text, printer.Label.text) end
        store.SetData("game/player/Item/101", {id = 101, count = 3000})
        printer:SetResource(Item, 101, 5)
        shows "3000/5"
        store.SetData("game/player/Item/101", {id = 7, count = 1})
        shows "3000/5"
        store.SetData("game/player/Item/101", nil)
        shows "<color=#FF4F60>0/5</color>"

        find("Price"):SetActive(false)
        store.SetData("game/player/Item/101", {id = 101, count = 9})
        find("Price"):SetActive(true)
        shows "9/5"
        printer:SetResource(Item, 102, 0)
        store.SetData("game/player/Item/101", {id = 101, count = 8})
        shows "0/0")");
}

TEST_F(Widgets, FittersFollowTheSafeAreaAndThePreferredSize) {
    Show({R"({"name": "Safe", "components": [
              {"$type": "Engine.RectangleTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]},
              {"$type": "VEXA.UI.UISafeAreaFitter", "m_fitRight": false}]})",
          R"({"name": "Row", "components": [{"$type": "Engine.RowLayout"},
                                            {"$type": "Engine.ContentFitter", "horizontal": "Preferred"}],
              "children": [{"name": "Fitted", "components": [{"$type": "VEXA.UI.UISizeFitter", "m_fitHorizontal": true},
                                                             {"$type": "Engine.LayoutHint", "preferredSize": [70, 9]}]}]})"});
    // The fitter takes the preferred width of 70 but not the height of 9, and the row follows its
    // child's width. The right margin of 20 is ignored because m_fitRight is off. The top margin
    // counts downwards from the upper anchor, hence -80. Taking the layout away must undo the
    // offsets.
    RunLua(R"(
        assert(find("Fitted").transform.size == Engine.Vector2(70, 0) and find("Row").transform.size.x == 70)
        local manager, safe = Host.VEXA.Render.RenderManager.Instance, find("Safe").transform
        manager:SetDeviceLayout(Host.VEXA.Proto.DeviceLayout {marginLeft = 10, marginRight = 20, marginTop = 80})
        assert(safe.offsetMin == Engine.Vector2(10, 0) and safe.offsetMax == Engine.Vector2(0, -80))
        manager:SetDeviceLayout(nil)
        assert(safe.sizeDelta == Engine.Vector2(0, 0)))");
}

TEST_F(Widgets, TogglesShowTheirState) {
    const auto* tab = R"({"$type": "Engine.Toggle", "isOn": true}, {"$type": "VEXA.UI.UIToggleObjects",
        "m_activate": ["#On"], "m_deactivate": ["#Off"], "coloredGraphics": ["#"], "m_deactiveColor": "#000"})";
    const auto* slider = R"({"$type": "ToggleSlider", "toggle": "#", "handle": "#Knob", "handleOffset": 5,
        "toggleBgImage": "#", "onColorBg": "#fff", "offColorBg": "#000", "onIcon": "#Tick"})";
    // Two has a UIToggleObjects with none of its lists filled, which has to work as well. It
    // belongs to the same group as One, so clicking it turns One off.
    Show({Square("Tabs", R"({"$type": "Engine.ToggleGroup"})", 0,
                 Square("One", tab, 0, R"({"name": "On"}, {"name": "Off"})") + "," +
                     Square("Two", R"({"$type": "Engine.Toggle"}, {"$type": "VEXA.UI.UIToggleObjects"})", 200)),
          Square("Slider", slider, -200, Square("Tick") + R"(, {"name": "Knob", "components": [
                     {"$type": "Engine.RectangleTransform", "sizeDelta": [20, 20]}]})")});
    RunLua("assert(find('On').isActiveSelf and not find('Off').isActiveSelf)");
    hand.Click(Centre + Vector2(200, 0));
    // The slider is 100 wide and its knob 20, so with the offset of 5 the knob rests 50 - 10 - 5 =
    // 35 from the middle, on the left when off.
    RunLua(R"(
        assert(find("Off").isActiveSelf and not find("On").isActiveSelf and get("One", Engine.Image).color.r == 0)
        assert(UI.UIExtensions.FirstActiveToggle(get("Tabs", Engine.ToggleGroup)).name == "Two")

        slider = get("Slider", Host.ToggleSlider)
        slider.OnValueChangedCallback = note
        assert(find("Knob").transform.localPosition.x == -35 and not find("Tick").isActiveSelf)
        slider:Switching())");
    // Halfway through the slide the callback must not have run yet; it comes once the knob has
    // arrived.
    Seconds(0.2);
    EXPECT_EQ(Notes(), "");
    Seconds(0.2);
    RunLua(R"(
        assert(find("Knob").transform.localPosition.x == 35 and get("Slider", Engine.Image).color.r == 1)
        assert(find("Tick").isActiveSelf and get("Tick", Engine.Image).color.a == 1)
        slider:Switching())");
    Seconds(0.4);
    EXPECT_EQ(Notes(), "true false");
}

TEST_F(Widgets, ElementsStayOverTheWorld) {
    AddTemplate("Marker", Square("Marker", "", 0, Square("Pointer", R"({"$type": "Indicator", "arrow": "#"})")));
    Show({R"({"name": "UIBridges"})", Square("Follower", R"({"$type": "UIFollowTarget"})")});
    // Without a window name InitInstance makes nothing. With one, the marker goes under UIBridges,
    // even though the node "Front" is unknown and only logged. The marker keeps its half pixel,
    // 1.005 units being 100.5, while the follower is expected at a whole 100.
    RunLua(R"(
        local eye = Engine.SceneObject("Eye")
        eye.tag, eye.transform.position = "MainCamera", {0, 0, -10}
        camera = eye:AddComponent(Engine.Camera)
        camera.orthographic, camera.orthographicSize = true, 3.6 -- 100 pixels to the unit

        actor = Engine.SceneObject("Actor")
        actor.transform.position = {1.005, 2, 0}
        bridge = actor:AddComponent(UI.UIBridge)
        bridge.m_prefab = ui:Load("Marker", "", nil, Engine.SceneObject)
        bridge:InitInstance()
        assert(not bridge:GetInstance())
        bridge.m_targetWindowName = "W"
        bridge:InitInstance("Front")
        marker = bridge:GetInstance()
        assert(marker.transform.parent.name == "UIBridges" and near(marker.transform.anchoredPosition.x, 100.5))
        assert(near(UI.UIUtility.UIPosToWorld(camera, marker.transform, 0).y, 2))

        pointer = marker:GetComponentInChildren(Host.Indicator)
        pointer.callback = note
        get("Follower", Host.UIFollowTarget):Init(actor.transform, camera, ui.MainCamera, {0, 0.005, 0}))");
    EXPECT_EQ(log.Take("没有这个优先级的节点：Front"), 1);
    Frames();
    // At -8.4 units the marker is 840 left of the centre, beyond the edge at 640. The pointer
    // moves 250 back to -590, where its whole square of 100 just fits on the screen, and is turned
    // by 180 degrees to point left.
    RunLua(R"(
        assert(find("Follower").transform.localPosition == Engine.Vector3(100, 200, 0))
        actor.transform.position = {-8.4, 0, 0})");
    Frames();
    RunLua(R"(
        assert(near(pointer.transform.anchoredPosition.x, 250) and near(pointer.transform.localEulerAngles.z, 180))
        actor.transform.position = {6, 0, 0})");
    Frames();
    // The callback gives 3 while the pointer is wholly on the screen, 1 when it is outside and 2
    // when it is cut: at 6 units it spans 550 to 650, across the edge at 640.
    EXPECT_EQ(Notes(), "3 1 2");
    // The marker lives under the window and not under the actor, so the bridge itself has to hide
    // it when disabled and destroy it along with the actor.
    RunLua("bridge.enabled = false; assert(not marker.isActiveSelf); actor:DestroyNow(); assert(not marker:IsAlive())");
}

TEST_F(Widgets, AClickedLinkIsLogged) {
    Show({R"({"components": [{"$type": "Engine.RectangleTransform", "sizeDelta": [600, 100]},
              {"$type": "Engine.RichLabel", "text": "<link=\"to-shop\">here</link>"},
              {"$type": "VEXA.UI.ScrivLinkHandler"}]})"});
    // The first click lands inside the rectangle, which reaches 300 to each side, but beside the
    // word, and must log nothing.
    hand.Click(Centre + Vector2(200, 0)).Click(Centre);
    EXPECT_EQ(log.Take("to-shop"), 1);
}

TEST_F(Widgets, ATweenGroupStaggersItsChildrenInUnscaledTime) {
    const auto child = [](std::string_view name, std::string_view id) {
        return fmt::format(R"({{"name": "{}", "components": [{{"$type": "Engine.AuthoredTween", "id": "{}",
            "property": "localPosition.x", "from": 0, "to": 1, "duration": 1, "ease": "Linear"}}]}})",
                           name, id);
    };
    const auto* group = R"({"$type": "TweenGroup", "m_groups": [{"id": "S", "startDelay": 0.2, "childDelay": 0.1}]})";
    Show({Square("Group", group, 0,
                 child("A", "") + "," + child("B", "S") + "," + child("C", "") + "," + child("D", "S"))});
    // With the time scale at 0 the tweens move only if they run in unscaled time. Just the tweens
    // with the id "S" belong to the group, which are B and D.
    RunLua(R"(
        Host.VEXA.Utility.Timer.timeScalePercent = 0
        function at(b, d) assert(near(find("B").transform.localPosition.x, b) and near(find("D").transform.localPosition.x, d)) end
        group = get("Group", Host.TweenGroup)
        group.m_groups[1].onFinished = noter("finished")
        group:Play())");
    Seconds(0.6);
    // The delay counts all the children, not only those of the group: B is at index 1 and starts
    // at 0.2 + 0.1 = 0.3 seconds, D is at index 3 and starts at 0.5. Setting the same sequence
    // again must not restart them, as the next check shows.
    RunLua("at(0.3, 0.1); group:SetSequence('S', 0.2, 0.1); group:Pause {'Nothing'}");
    EXPECT_EQ(log.Take("Please do SetSequence() for id: Nothing before do thhis!"), 1);
    Seconds(0.2);
    RunLua("at(0.5, 0.3); group:PlayNew('S', 0, 0)");
    Seconds(0.2);
    // PlayNew began both again without delay, so they are level at 0.2. Complete ends both tweens,
    // yet onFinished is noted once for the group.
    RunLua("at(0.2, 0.2); group:Complete(); at(1, 1); group:Rewind {'S'}; at(0, 0)");
    EXPECT_EQ(Notes(), "finished");
}

TEST_F(Widgets, ADynamicChildExistsWhileEnabledOrIsReused) {
    AddTemplate("Heavy", Square("Heavy", R"({"$type": "Engine.Canvas"}, {"$type": "VEXA.UI.UICanvasLayerSplitter"})"));
    // Loop names itself as its template. Each copy would make another without end, so it has to be
    // refused with an error.
    Show({Square("Holder", R"({"$type": "DynamicPrefab", "m_prefabPath": "/Heavy"})"),
          Square("Loop", R"({"$type": "DynamicPrefab", "m_prefab": "#"})", 150)});
    // The child is stretched over its holder, goes when the window is recycled and is made anew
    // when it is shown again. With DestroyWhenDisabled off, the same child has to survive and be
    // used again, not joined by a second one.
    RunLua(R"(
        assert(find("Loop").transform.childCount == 0)
        local holder = find("Holder")
        assert(holder.transform:GetChild(0).anchorMax == Engine.Vector2(1, 1))
        ui:RecycleWindow("W")
        assert(holder.transform.childCount == 0)
        ui:AcquireWindow("W")

        local child = holder.transform:GetChild(0)
        assert(child:GetComponent(Engine.Canvas).overrideSorting, "the new child has no layer of its own")
        holder:GetComponent(Host.DynamicPrefab).DestroyWhenDisabled = false
        holder:SetActive(false)
        holder:SetActive(true)
        assert(holder.transform.childCount == 1 and holder.transform:GetChild(0) == child))");
    EXPECT_EQ(log.TakeErrors("cannot be made of a template that holds it"), 2) << "at each time the window is shown";
}

} // namespace
} // namespace Test
