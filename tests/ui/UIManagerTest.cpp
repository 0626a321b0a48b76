/*
 * Opens, covers, recycles and destroys windows through their manager and checks the order in which
 * their scripts are told. Window templates are added before Boot, and scripts then write each call
 * to a list that Notes() hands over: `A+` and `A-` are focus won and lost, other entries name the
 * call. Under() gives the names below one of the manager's layers from back to front, and the
 * navigation context names the window that navigation regards as current. Later tests let scripts
 * interfere while the manager is in the middle of its work.
 */
#include "WindowTest.h"
#include "engine/canvas/Canvas.h"
#include "engine/graphics/Camera.h"
#include "render/pipeline/CustomCamera.h"
#include "render/sound/SFXManager.h"
#include "ui/windows/StatusBar.h"

namespace Test {
namespace {

using namespace Engine;
using namespace VEXA::UI;

class Windows : public WindowTest {
protected:
    static constexpr const char* FullScreen = R"("fullScreen": true)";

    // Takes the notes at the end, so that a test sees just what follows the opening. A failed
    // ASSERT leaves this helper and not the test that called it.
    static void Open(std::initializer_list<const char*> names) {
        for (const char* name : names) ASSERT_TRUE(Ui().AcquireWindow(name)) << name;
        Notes();
    }

    // The window must be on stage, because the result of the search is used at once. A covered
    // window stays on stage with its canvas switched off, which is what this tells apart.
    static bool IsShown(std::string_view name) { return Ui().FindWindow(name)->GetComponent<Canvas>()->IsEnabled(); }
    static std::string Context() { return Ui().GetDataAs<std::string>("NavigationContext"); }

    /// Gives the manager a status bar, whose own place is the manager's object.
    static Handle<Transform> AddStatusBar() {
        // The bar's SetView is replaced by a function that stores the name in the Lua global
        // `view`, so a test can compare the window reported to the bar with the bar's actual
        // parent.
        RunLua(R"(
            local bar = Host.Engine.SceneObject("Bar")
            bar.transform.parent = ui.transform
            bar:AddComponent(Host.VEXA.Lua.LuaInjector).Sandbox.SetView = function(name) view = name end
            ui.m_statusBar = bar:AddComponent(Host.VEXA.UI.StatusBar))");
        return Ui().GetTransform().Find("Bar");
    }
};

TEST_F(Windows, CloseIntoTheCacheAndReopenFromIt) {
    AddWindow("A", {.components = SlowClose, .script = "function UpdateWindow(dt) _G.delta = dt end"});
    Boot();
    RunLua(R"(
        store.On("UI/WindowInited", function(window) note("inited:" .. window.name) end)
        store.On("UI/WindowUninited", function(window) note("uninited:" .. window.name) end)
        first = ui:AcquireWindow("A", function(window) note(window.ReferenceCount) end))");
    EXPECT_EQ(Notes(), "A.Setup A+ A.Init inited:A 1");
    EXPECT_EQ(Context(), "A");
    Frames();
    EXPECT_FLOAT_EQ(RunLua("return delta").To<float>(), 0.02f);

    // The second call meets a window that is already closing and must change nothing, as the
    // single `A-` and `A.Uninit` below show. The close is still running after 0.24 s and over
    // after 0.36 s, and uninit comes at its end.
    RunLua("delta = nil; ui:RecycleWindow('A'); ui:RecycleWindow(first)");
    Seconds(0.24);
    EXPECT_EQ(Under("Normal"), "A");
    Seconds(0.12);
    EXPECT_EQ(Notes(), "A- A.Uninit uninited:A");
    EXPECT_EQ(Under("Cache"), "A");
    EXPECT_EQ(Context(), "");

    // `delta` was cleared in the same script that began the close, so its being nil shows that a
    // closing window gets no more updates. A cached window is found when the second argument is
    // true, and recycling it again leaves its count at 0 instead of taking it below. Reopening
    // skips Setup, since the same object is used again.
    RunLua(R"(
        assert(delta == nil and not ui:FindWindow("A") and ui:FindWindow("A", true) == first)
        assert(ui:FindWindowIf(function(window) return window.name == "A" end, true) == first)
        ui:RecycleWindow(first, true)
        assert(first.ReferenceCount == 0 and ui:AcquireWindow("A") == first))");
    EXPECT_EQ(Notes(), "A+ A.Init inited:A");
}

TEST_F(Windows, ASecondAcquireRaisesAndItsRecycleReturns) {
    AddWindow("A", {.components = SlowClose});
    AddWindow("B", {.row = FullScreen});
    Boot();
    Open({"A", "B"});

    // The second acquire lifts A over B and leaves `A_shadow` to mark the place it came from. The
    // recycle gives back one reference, and A returns to that place with its saved context, hidden
    // again by the full-screen B.
    UIWindow* a = Ui().AcquireWindow("A");
    EXPECT_EQ(Under("Normal"), "A_shadow B A");
    EXPECT_TRUE(IsShown("A"));
    Ui().RecycleWindow(a, true);
    EXPECT_EQ(Under("Normal"), "A B");
    EXPECT_EQ(Notes(), "A.SaveContext A+ A.LoadContext");
    EXPECT_FALSE(IsShown("A"));
    EXPECT_EQ(Context(), "B");

    // Caught while it closes, it stays.
    Ui().RecycleWindow(a);
    Ui().AcquireWindow("A");
    Seconds(1);
    EXPECT_EQ(Under("Normal"), "A B");
    EXPECT_EQ(a->ReferenceCount, 1);
}

TEST_F(Windows, AFullScreenWindowCoversDownToTheNext) {
    AddWindow("A");
    AddWindow("B", {.row = FullScreen});
    AddWindow("C");
    AddWindow("D", {.row = FullScreen});
    Boot();
    Open({"A", "B", "C"});

    // Focus is taken from the top downwards and stops at B: it is full-screen itself, so A below
    // it was covered already. When D goes, C and B come back before D is told, and A stays hidden.
    Ui().AcquireWindow("D");
    EXPECT_EQ(Notes(), "D.Setup C- B- D+ D.Init");
    EXPECT_FALSE(IsShown("B") || IsShown("C"));
    Ui().RecycleWindow("D");
    EXPECT_EQ(Notes(), "C+ B+ D- D.Uninit");
    EXPECT_TRUE(IsShown("B") && IsShown("C") && !IsShown("A"));
}

TEST_F(Windows, CanvasesTakeTheLayersInOrderAndShareTheLast) {
    AddWindow("A", {.children = R"({"active": false, "components": [{"$type": "Engine.Canvas"},
                                                                    {"$type": "VEXA.UI.UICanvasLayerSplitter"}]})"});
    AddWindow("High", {.row = R"("sortingOrder": 5)"});
    AddWindow("Low", {.row = R"("sortingOrder": -1)"});
    AddWindow("Later", {.row = R"("sortingOrder": -1)"});
    for (int i = 0; i < 7; ++i) AddWindow(std::to_string(i));
    Boot();
    // Low is acquired twice, yet it stays behind Later: overlay windows go by sorting order, and
    // those with equal orders keep the order of opening. The context is A although overlays lie in
    // front of it.
    Open({"High", "Low", "Later", "Low", "A"});
    EXPECT_EQ(Under("Overlay"), "Low Later High");
    EXPECT_EQ(Context(), "A");

    const auto layerOf = [](std::string_view name) { return Ui().FindWindow(name)->GetComponent<Canvas>(); };
    // A takes two layers, one for itself and one for its inactive child canvas, so Low gets the
    // third, numbered 2. With Later and High that makes the range of five.
    EXPECT_EQ(layerOf("Low")->GetSortingLayer().Name(), "CanvasLayer_2");
    const auto range = Ui().MainCamera()->GetComponent<VEXA::Render::CustomCamera>()->parameter;
    EXPECT_EQ(range->sortingLayerMin, layerOf("A")->GetSortingLayer().OrderValue());
    EXPECT_EQ(range->sortingLayerRange(), 5);

    // Seven more windows put nine layers below the overlay, so Low takes CanvasLayer_9. No further
    // layer follows, and Later and High share it, which leaves the sorting order within the layer
    // to keep them apart.
    Open({"0", "1", "2", "3", "4", "5", "6"});
    EXPECT_EQ(layerOf("High")->GetSortingLayer().Name(), "CanvasLayer_9");
    EXPECT_LT(layerOf("Low")->SortingOrder(), layerOf("Later")->SortingOrder());
    EXPECT_LT(layerOf("Later")->SortingOrder(), layerOf("High")->SortingOrder());
}

TEST_F(Windows, NavigationPopsAndAlwaysEnds) {
    AddWindow("A");
    AddWindow("B", {.components = SlowClose});
    AddWindow("C", {.components = SlowClose});
    AddWindow("Over", {.row = R"("sortingOrder": 1)"});
    AddWindow("Stubborn", {.script = "function BackWindow() ui:AcquireWindow('Stubborn') end"});
    Boot();
    const auto navigate = [](std::string_view target) { Ui().TriggerEvent("Navigation", target); };

    navigate("");
    EXPECT_EQ(log.TakeErrors("Window stack is empty while trying to navigate."), 1);
    Open({"A", "B", "C", "Over"});
    navigate("Nowhere");
    EXPECT_EQ(log.TakeErrors("Can not navigate to window [Nowhere] since it's not on stage."), 1);

    // Without a target one window is popped. C closes slowly and no frame passes, so just its
    // `Back` is noted; the next navigation finishes that close at once before it goes on to B.
    RunLua("store.Emit('Navigation')");
    EXPECT_EQ(Notes(), "C.Back");
    navigate("A");
    EXPECT_EQ(Notes(), "C- C.Uninit B.Back B- B.Uninit");
    navigate("Over");
    EXPECT_EQ(Under("Normal"), "");

    // Stubborn opens itself again whenever it is asked to go back, so popping down to A would not
    // end by itself. The manager has to give up and log it.
    Open({"A", "Stubborn"});
    navigate("A");
    EXPECT_EQ(log.TakeErrors("Gave up navigating"), 1);
}

TEST_F(Windows, AWindowThatNavigatesOnWhilePoppedIsToldOnce) {
    AddWindow("A");
    AddWindow("B");
    // Both functions are wrapped so that being popped or losing focus starts another navigation to
    // A from inside the first. BackWindow gets no argument and Focus gets false, so `not on` holds
    // for both, while gaining focus starts nothing.
    AddWindow("C", {.script = R"(
        for _, call in ipairs {"BackWindow", "Focus"} do
            local noting = _ENV[call]
            _ENV[call] = function(on)
                noting(on)
                if not on then store.Emit("Navigation", "A") end
            end
        end)"});
    Boot();
    Open({"A", "B", "C"});
    RunLua("store.Emit('Navigation')");
    EXPECT_EQ(Notes(), "C.Back C- C.Uninit B.Back B- B.Uninit");
    EXPECT_EQ(Under("Normal"), "A");
}

TEST_F(Windows, AsynchronousAcquiresMakeOneWindow) {
    AddWindow("A");
    AddWindow("B");
    Boot();

    // The second request comes while the first is still loading and is turned away with no window
    // and no callback. The synchronous acquire overtakes the load, and the first request then ends
    // with that same window, taking a second reference: hence the saved context and the second
    // `A+`.
    const auto first = Ui().AcquireWindowAsync("A");
    EXPECT_FALSE(Ui().AcquireWindowAsync("A", [](UIWindow*) { FAIL(); }).Result());
    UIWindow* meanwhile = Ui().AcquireWindow("A");
    EXPECT_EQ(Await(first), meanwhile);
    // The synchronous acquire cached the window's bundle while the first one was reading it.
    EXPECT_EQ(log.TakeErrors("Asset has already been retained: UI/Prefab/Window/A/A.ab"), 1);
    EXPECT_EQ(Notes(), "A.Setup A+ A.Init A.SaveContext A+");

    // The second round shows that a failed load leaves nothing behind that would make a later
    // attempt hang.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_FALSE(Await(Ui().AcquireWindowAsync("Missing")));
        EXPECT_GE(log.Take("Missing"), 1);
    }

    // The manager is taken down while B is loading. The pending request must still complete, with
    // no window, instead of opening one under a manager that has gone.
    const auto late = Ui().AcquireWindowAsync("B");
    Await(Ui().UninitSingleton(), FrameBudget());
    log.TakeErrors("Try to destroy window [A] with more than one references");
    EXPECT_FALSE(Await(late));
    EXPECT_EQ(Under("Normal"), "");
}

TEST_F(Windows, DestructionSparesMarkedWindowsUnlessForced) {
    AddWindow("Kept", {.row = R"("dontDestory": true)"});
    AddWindow("A", {.components = SlowClose});
    AddWindow("Cached");
    Boot();
    // Kept is opened at both ends of the list and so holds two references, which the forced
    // destruction further down reports.
    Open({"Kept", "A", "Cached", "Kept"});
    Ui().RecycleWindow("Cached");
    EXPECT_TRUE(Ui().DestroyCachedWindows());
    EXPECT_FALSE(Ui().DestroyCachedWindows());
    Ui().RecycleWindow("A");
    Notes();

    // A is still closing here. Releasing the cache brings that to its end, with Uninit before
    // Destroy, and spares Kept because of its mark.
    Await(Ui().ReleaseCache(), FrameBudget());
    EXPECT_EQ(Notes(), "A- A.Uninit A.Destroy");
    EXPECT_EQ(Under("Normal"), "Kept");
    Ui().DestroyAllWindows(true);
    EXPECT_EQ(log.TakeErrors("Try to destroy window [Kept] with more than one references"), 1);
    EXPECT_EQ(Notes(), "Kept.LoadContext Kept- Kept.Uninit Kept.Destroy");
    EXPECT_EQ(Under("Normal") + Under("Cache"), "");
}

TEST_F(Windows, TheStatusBarSurvivesAnyOrderOfClosing) {
    for (const char* name : {"A", "B", "C"}) AddWindow(name, {.row = R"("statusBarStyle": 1)"});
    Boot();
    const Handle<Transform> bar = AddStatusBar();

    for (const char* close : {"ui:RecycleWindow(...)", "ui:DestroyWindow(...)", "find(...):DestroyNow()"}) {
        std::string order = "ABC";
        // The order starts sorted, which next_permutation needs in order to go through all six.
        // Together with the three ways of closing that makes 18 rounds.
        do {
            SCOPED_TRACE(close + order);
            Open({"A", "B", "C"});
            std::string open = "ABC";
            for (const char name : order) {
                // The last letter still in `open` is the frontmost window, and the bar must sit on
                // it whether the window just closed was in front or behind.
                EXPECT_EQ(bar->Parent()->Name(), open.substr(open.size() - 1));
                EXPECT_EQ(RunLua("return view").ToString(), bar->Parent()->Name());
                RunLua(fmt::format("(function(...) {} end)('{}')", close, name));
                std::erase(open, name);
            }
            EXPECT_EQ(bar->Parent(), &Ui().GetTransform());
        } while (std::ranges::next_permutation(order).found);
    }
}

TEST_F(Windows, AScriptMayCloseOrDestroyItsWindowAnywhere) {
    AddWindow("Below", {.row = FullScreen});
    // The script counts inits against uninits and fails if it is destroyed while the two differ.
    // `where` and `mischief` are globals read at the time of the call, so the loop below can
    // change the deed without building another window template.
    AddWindow("A", {.row = R"("fullScreen": true, "statusBarStyle": 1)", .script = R"(
        local inits = 0
        for call, step in pairs {InitWindow = 1, UninitWindow = -1, SetupWindow = 0, Focus = 0, BackWindow = 0,
                                 SaveContext = 0, LoadContext = 0, UpdateWindow = 0, DestroyWindow = 0} do
            _ENV[call] = function()
                inits = inits + step
                if call == "DestroyWindow" then assert(inits == 0, "destroyed without its uninit") end
                if call == where then
                    _G.reached = call
                    mischief(window)
                end
            end
        end)"});
    Boot();
    const Handle<Transform> bar = AddStatusBar();
    Open({"Below"});

    for (const char* mischief : {"ui:RecycleWindow(w, true)", "ui:DestroyWindow(w)", "w.sceneObject:DestroyNow()",
                                 "store.Emit('Navigation', 'Below')", "error('expected')"})
        for (const char* where : {"SetupWindow", "Focus", "InitWindow", "SaveContext", "UpdateWindow", "BackWindow",
                                  "LoadContext", "UninitWindow", "DestroyWindow"}) {
            SCOPED_TRACE(fmt::format("{} in {}", mischief, where));
            RunLua(fmt::format("where = '{}'; function mischief(w) {} end", where, mischief));
            // These steps pass through the callbacks in one go: the second acquire saves a context
            // that a later return loads, the frames bring updates, the navigation goes back and
            // the last line destroys what is left.
            Ui().AcquireWindow("A");
            Ui().AcquireWindow("A");
            Frames();
            Ui().TriggerEvent("Navigation", "Below");
            Ui().DestroyWindow("A");

            // `reached` is not cleared between rounds, but neighbouring rounds use different
            // callbacks, so a value left from the round before cannot match.
            EXPECT_EQ(RunLua("return reached").ToString(), where);
            EXPECT_EQ(Under("Normal") + Under("Cache"), "Below");
            EXPECT_TRUE(IsShown("Below"));
            EXPECT_EQ(Context(), "Below");
            EXPECT_EQ(bar->Parent(), &Ui().GetTransform());
            log.TakeErrors("expected");
            log.TakeErrors("more than one references");
        }
}

TEST_F(Windows, BadContentIsLoggedAndHarmless) {
    AddTemplate("UI/Prefab/Window/Bare/Bare", "{}");
    AddTemplate("UI/Prefab/Window/Rowless/Rowless", R"({"components": [{"$type": "VEXA.UI.UIWindow"}]})");
    Boot();

    // `error` is passed as the callback, so calling it for a window that could not be made would
    // raise an error.
    RunLua("assert(not ui:AcquireWindow(nil, error) and not ui:AcquireWindow('Bare', error))");
    EXPECT_EQ(log.TakeErrors("has no UIWindow"), 1);
    // The callback fails, yet the window is open and returned. The missing config row is logged as
    // well, but does not keep the window from opening.
    RunLua("assert(ui:AcquireWindow('Rowless', function() error('in the callback') end) == ui:TopWindow())");
    RunLua(R"(
        local window = ui:TopWindow()
        window.sceneObject.name = ""
        assert(not ui:FindWindow("") and not ui:FindWindow("", true))
        window.sceneObject.name = "Rowless")");
    EXPECT_EQ(log.TakeErrors("in the callback"), 1);
    RunLua("ui:RecycleWindow('Rowless'); ui:RecycleWindow('Rowless')");
    EXPECT_EQ(log.TakeErrors("Failed to recycle window [Rowless] since it's not on stage."), 1);
    EXPECT_EQ(log.TakeErrors("Missing window config for: Rowless"), 1);
}

TEST_F(Windows, TheEarlierMusicReturnsAfterTheLastRecycle) {
    AddWindow("A", {.row = R"("music": "Own", "resumePreviousMusic": true)"});
    Boot();
    const auto sound = VEXA::SFX::SFXManager::Instance();
    sound->PlayMusic("Earlier");

    // Two references mean that the first recycle keeps the window's own music, and just the second
    // brings the earlier one back. Destroying all windows, in contrast, leaves the window's music
    // requested.
    Open({"A", "A"});
    Ui().RecycleWindow("A");
    EXPECT_EQ(sound->GetRequestedMusic(), "Own");
    Ui().RecycleWindow("A");
    EXPECT_EQ(sound->GetRequestedMusic(), "Earlier");

    Open({"A"});
    Ui().DestroyAllWindows(false);
    EXPECT_EQ(sound->GetRequestedMusic(), "Own");
}

TEST_F(Windows, InputLocksAddUpAndArePublished) {
    Boot();
    RunLua(R"(
        store.Bind("InputLockFlags", note)
        local viewer = Host.Engine.SceneObject()
        viewer:AddComponent(Host.VEXA.Utility.ReporterBridge)
        store.Emit("NetworkBusy", true)
        viewer:SendMessage("OnShowReporter")
        store.Emit("NetworkBusy", false)
        assert(not ui:IsInputLocked(8) and ui:IsInputLocked(520))
        viewer:SendMessage("OnHideReporter"))");
    EXPECT_EQ(Notes(), "8 520 512 0");
}

TEST_F(Windows, ScenesOpenTheirWindows) {
    for (const char* name : {"Login", "A", "B"}) AddWindow(name);
    AddScene("Login", R"({"$type": "SceneLogin"})");
    Boot();
    // Blanks around the names and the empty entry between the commas have to be dropped. The entry
    // is used up by the scene, so entering again would not open the same windows.
    RunLua("store.SetData('SceneContext/SceneLogin', ' A ,, B')");
    ChangeScene("Login");
    EXPECT_EQ(Under("Normal"), "Login A B");
    RunLua("assert(store.GetData('SceneContext/SceneLogin') == nil)");
}

} // namespace
} // namespace Test
