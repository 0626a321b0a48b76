/*
 * Plays presses, drags, wheel turns and keys against canvases built in code and compares what
 * listeners and controls report with literal strings and numbers. A probe component writes each
 * action it hears, with its object's name, into a string that the fixture hands out and empties,
 * so an expectation covers what came since the one before. Positions given to the simulated hand
 * are screen pixels, while the scrolling tests measure in canvas units of two pixels. The last
 * test leaves the hand aside and pushes SDL events, to check how they turn into input state.
 */
#include "engine/base/Error.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/ClipMask.h"
#include "engine/canvas/controls/Button.h"
#include "engine/canvas/controls/ScrollView.h"
#include "engine/canvas/controls/Toggle.h"
#include "engine/canvas/controls/ToggleGroup.h"
#include "engine/canvas/events/EventSystem.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/device/Screen.h"
#include "engine/script/LuaEnvironment.h"
#include "support/CanvasSupport.h"
#include "support/EngineTest.h"
#include "support/common/Allocations.h"
#include "support/common/Drawing.h"

#include <SDL.h>

namespace Test {
namespace {

using namespace Engine;
using enum PointerAction;
using testing::ElementsAre;
using testing::IsEmpty;

// Passes the actions listed in wanted on to hear, which has to be set first, because calling an
// empty std::function throws.
class Ear final : public Component, public PointerListener {
public:
    std::vector<PointerAction> wanted;
    std::function<void(PointerAction, const PointerEvent&)> hear;
    bool showsSelection = false;

private:
    bool ListensTo(PointerAction action) const override { return std::ranges::count(wanted, action) > 0; }
    void OnPointer(PointerAction action, const PointerEvent& event) override { hear(action, event); }
    bool ShowsSelection() const override { return showsSelection; }
};

class PointerTest : public EngineTest {
protected:
    void SetUp() override {
        Start();
        Screen::Resize(400, 400);
        canvas = &NewCanvas();
    }

    // Adds a further listener on each call, so an object named in two calls has two that can hear
    // the same action. A test may replace hear through the returned reference; that listener then
    // no longer writes to the log.
    Ear& Listen(const Component& on, std::vector<PointerAction> wanted) {
        // Indexed by the enumerator's value, so the names must stand in the order in which
        // PointerAction declares its values.
        constexpr const char* Names[] = {"down", "up", "click", "prepare", "begin", "drag", "end", "wheel", "submit"};
        Ear& ear = on.GetSceneObject().AddComponent<Ear>();
        ear.wanted = std::move(wanted);
        ear.hear = [=, this, name = on.Name()](PointerAction action, const PointerEvent&) {
            m_heard += fmt::format("{}:{} ", name, Names[static_cast<int>(action)]);
        };
        return ear;
    }

    std::string Heard() { return std::exchange(m_heard, ""); }

    // The Image and the control share one object; the image is the graphic that a press in this
    // area hits.
    template <class T>
    T& Control(const Component& parent, Rect area) {
        return Place<Image>(parent, area).GetSceneObject().template AddComponent<T>();
    }

    Canvas* canvas = nullptr;
    Hand hand{*this};

private:
    std::string m_heard;
};

TEST_F(PointerTest, ActionsGoToTheNearestListenerAndADragIsNoClick) {
    Image& list = Place<Image>(*canvas, {0, 0, 200, 200}, "list");
    Image& row = Place<Image>(list, {0, 0, 100, 100}, "row");
    Place<Image>(row, {0, 0, 50, 50}, "icon");
    Listen(list, {PrepareDrag, BeginDrag, Drag, EndDrag});
    Listen(row, {Down, Up, Click});
    Listen(row, {Click});

    // From x = 48 to 52 the pointer leaves the icon but stays on the row, and 4 pixels start no
    // drag. Press and release meet the same listening object, so both of its listeners hear the
    // click.
    hand.Press({48, 10}).MoveTo({52, 10}).Release();
    EXPECT_EQ(Heard(), "row:down list:prepare row:up row:click row:click ");
    // From 98 to 102 the pointer leaves the row, which ends at 100. The row still gets its up, but
    // the release lies over the list, so no click follows.
    hand.Press({98, 10}).MoveTo({102, 10}).Release();
    EXPECT_EQ(Heard(), "row:down list:prepare row:up ");
    // A move of 290 pixels starts a drag. The row gets its up at that moment, and returning to the
    // start before the release brings back no click.
    hand.Press({10, 10}).MoveTo({300, 10}).MoveTo({10, 10}).Release();
    EXPECT_EQ(Heard(), "row:down list:prepare list:begin row:up list:drag list:drag list:end ");
}

TEST_F(PointerTest, FingersActOnTheirOwnAndAListenerMayFailOrDestroyItsObject) {
    Image& stick = Place<Image>(*canvas, {0, 0, 100, 100}, "stick");
    Image& fire = Place<Image>(*canvas, {200, 0, 100, 100}, "fire");
    Vector2 moved{};
    Listen(stick, {Drag}).hear = [&](PointerAction, const PointerEvent& event) { moved += event.delta; };
    // The throw ends up as one logged error and does not keep the next listener from hearing the
    // same down.
    Listen(fire, {Down}).hear = [](PointerAction, const PointerEvent&) { throw Error("jammed"); };
    Listen(fire, {Down});
    // Destroys the object while its up is being delivered, so the listener added after this one
    // hears neither up nor click.
    Listen(fire, {Up}).hear = [&](PointerAction, const PointerEvent&) { fire.GetSceneObject().DestroyNow(); };
    Listen(fire, {Up, Click});

    Hand thumb(*this, PointerButton::Primary, 0);
    thumb.Press({50, 50}).MoveTo({54, 50});
    Hand(*this, PointerButton::Primary, 1).Click({250, 50});
    // The second finger is up again, but the first one still holds the primary button.
    EXPECT_TRUE(Input::IsHeld(PointerButton::Primary));
    thumb.MoveTo({80, 90}, 2).Release();
    // From (50, 50) to (80, 90) the deltas add up to (30, 40), so the 4 pixels moved at the start
    // are not lost.
    EXPECT_EQ(moved, Vector2(30, 40));
    EXPECT_EQ(Heard(), "fire:down ");
    EXPECT_EQ(log.TakeErrors("jammed"), 1);
}

TEST_F(PointerTest, RaycastsFollowTheDrawingOrderAndPassWhatIsHiddenClippedOrLetThrough) {
    const Rect all{0, 0, 100, 100};
    Canvas& overlay = Place<Canvas>(*canvas, all);
    // The overlay is placed before its siblings and would lie beneath them; its own order of 1
    // brings it to the front.
    overlay.SetOverridesSorting(true);
    overlay.SetSortingOrder(1);
    Image& front = Place<Image>(overlay, all);
    Image& back = Place<Image>(*canvas, all);
    ClipMask& mask = Place<ClipMask>(*canvas, {0, 0, 50, 50});
    Image& clipped = Place<Image>(mask, all);
    // Transparency does not take a graphic out of raycasts: the list below still holds this one.
    clipped.SetAlpha(0);
    EXPECT_THAT(EventSystem::RaycastAll({10, 10}), ElementsAre(&front, &clipped, &back));
    EXPECT_THAT(EventSystem::RaycastAll({70, 70}), ElementsAre(&front, &back));

    // Half the diagonal of the square is 70.7, so turned by 45 degrees about its center at 50 it
    // reaches x = 120.7 and now covers (110, 50).
    back.Rectangle().SetLocalEulerAngles({0, 0, 45});
    EXPECT_THAT(EventSystem::RaycastAll({110, 50}), ElementsAre(&back));
    // The front image goes with its canvas and the clipped one lets rays through. The turned one
    // misses (10, 10) by itself, as 40 + 40 from its center is more than 70.7.
    overlay.SetEnabled(false);
    mask.GetSceneObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
    EXPECT_THAT(EventSystem::RaycastAll({10, 10}), IsEmpty());
    // A scale of 0 leaves no area to hit, not even at the center.
    back.Rectangle().SetLocalScale(Vector3(0));
    EXPECT_THAT(EventSystem::RaycastAll({50, 50}), IsEmpty());
}

TEST_F(PointerTest, AButtonAnswersClicksUntilItIsCoveredOrOutOfUseAndLeavesTheEnterKeyAlone) {
    Button& button = Control<Button>(*canvas, {0, 0, 100, 100});
    const LuaEnvironment lua;
    lua.DoString("return function(b) clicks = 0; b.onClick:Add(function() clicks = clicks + 1 end) end")[0]
        .To<Function>()
        .Call(button);
    // Reading sets the counter back to 0, so each check counts from the one before.
    const auto clicks = [&] { return lua.DoString("local n = clicks; clicks = 0; return n")[0].To<int>(); };

    // A button does not show a selection, so a click leaves none that the enter key could press again.
    lua.DoString("Host.Engine.Input.FeedPress({50, 50}); Host.Engine.Input.FeedRelease({50, 50})");
    hand.Tap(Key::Enter);
    EXPECT_EQ(clicks(), 1);
    Image& dialog = Place<Image>(*canvas, {0, 0, 400, 400});
    hand.Tap(Key::Enter).Click(button);
    // Opens the way to the button again, so that only the choice of the secondary pointer button
    // keeps the next click from counting.
    dialog.SetRaycastTarget(false);
    Hand(*this, PointerButton::Secondary).Click(button);
    canvas->GetSceneObject().AddComponent<CanvasGroup>().interactable = false;
    hand.Click(button);
    EXPECT_EQ(clicks(), 0);
}

TEST_F(PointerTest, TheEnterKeyGoesToWhatWasPressedLastOnlyWhileItShowsItsSelectionAndIsUncovered) {
    Image& shown = Place<Image>(*canvas, {0, 0, 100, 100}, "shown");
    Image& plain = Place<Image>(*canvas, {200, 0, 100, 100}, "plain");
    Listen(shown, {Click, Submit}).showsSelection = true;
    Listen(plain, {Click, Submit});

    hand.Click(shown).Tap(Key::Enter).Tap(Key::Enter);
    EXPECT_EQ(Heard(), "shown:click shown:submit shown:submit ");
    // This listener wants submit too, but shows no selection, so the enter key reaches neither
    // object.
    hand.Click(plain).Tap(Key::Enter);
    EXPECT_EQ(Heard(), "plain:click ") << "a press elsewhere ends the selection";
    hand.Click({50, 50});
    Place<Image>(*canvas, {0, 0, 400, 400});
    hand.Tap(Key::Enter);
    EXPECT_EQ(Heard(), "shown:click ") << "what a dialog covers keeps no key";
}

TEST_F(PointerTest, AGroupKeepsOneToggleOnEvenWhenAHandlerChoosesAnother) {
    auto& group = canvas->GetSceneObject().AddComponent<ToggleGroup>();
    std::string changes;
    for (int i = 0; i < 3; ++i) {
        Toggle& toggle = Control<Toggle>(*canvas, {50.0f * i, 0, 50, 50});
        toggle.SetGroup(&group);
        toggle.onValueChanged.Add([&, i](bool on) { changes += fmt::format("{}{} ", on ? '+' : '-', i); });
    }
    const auto toggles = group.Toggles();
    // The third click meets the toggle that is already on and changes nothing, because the group
    // does not yet allow none. On a switch the old toggle reports before the new one: -0, then +1.
    hand.Click(*toggles[0]).Click(*toggles[1]).Click(*toggles[1]);
    EXPECT_EQ(std::exchange(changes, ""), "+0 -0 +1 ");

    // Runs while toggle 1 is being switched off for toggle 0. The nested choice of toggle 2 wins:
    // toggle 0 reports -0 with no +0 before it, and only toggle 2 ends up on.
    toggles[1]->onValueChanged.Add([&](bool) { toggles[2]->SetOn(true); });
    hand.Click(*toggles[0]);
    EXPECT_EQ(std::exchange(changes, ""), "-1 -0 +2 ");
    group.SetAllowsNone(true);
    hand.Click(*toggles[2]);
    EXPECT_EQ(changes, "-2 ");
}

// A canvas of 200 units on a screen of 400 pixels makes a unit two pixels, so the view covers 200
// by 200 pixels. Content 1100 high in a view of 100 can scroll by 1000.
class ScrollViewTest : public PointerTest {
protected:
    void SetUp() override {
        PointerTest::SetUp();
        canvas->SetScaling(Canvas::Scaling::Fit, {200, 200});
        view = &Control<ScrollView>(*canvas, {0, 0, 100, 100});
        content = &NewRectangle("Content", &view->Rectangle(), {300, 1100});
        // With the pivot on the top edge, the anchored position is 0 at the start of the content
        // and a change of height moves only the bottom.
        content->SetPivot({0.5f, 1});
        content->PlaceFromEdge(RectangleTransform::Edge::Top, 0, 1100);
        view->SetContent(content);
        view->ScrollOnly(Axis::Vertical);
        Frames();
    }

    float Scrolled() const { return content->AnchoredPosition().y; }

    ScrollView* view = nullptr;
    RectangleTransform* content = nullptr;
};

TEST_F(ScrollViewTest, FollowsThePointerAlongItsAxisCoastsAndStopsAtATouch) {
    // 100 pixels upward are 50 units; the 40 pixels sideways are dropped, since only the vertical
    // axis scrolls.
    hand.Drag({50, 50}, {90, 150});
    Seconds(1);
    EXPECT_NEAR(Scrolled(), 50, 0.01);
    EXPECT_EQ(content->AnchoredPosition().x, 0);

    hand.Fling({50, 50}, {50, 150});
    const float speed = view->Velocity().y;
    EXPECT_GT(speed, 250);
    Seconds(1);
    // Coasting keeps 0.135 of the speed per second. From 250 units per second that adds about 250
    // * 0.865 / 2.0 = 108 units to the 100 dragged so far, hence more than 200.
    EXPECT_NEAR(view->Velocity().y, speed * 0.135f, 0.1);
    EXPECT_GT(Scrolled(), 200);
    const float touchedAt = Scrolled();
    // The content is still coasting here, so it would move on if the touch did not stop it.
    hand.Click({50, 50});
    EXPECT_EQ(Scrolled(), touchedAt);

    // The drag is under way before counting begins; only the continued movement has to do without
    // allocations.
    hand.Press({50, 50}).MoveTo({50, 90}, 2);
    EXPECT_EQ(AllocationsOf([&] { hand.MoveTo({50, 150}, 3); }), 0);
}

TEST_F(ScrollViewTest, EachMovementTreatsTheEndInItsOwnWay) {
    using enum ScrollView::Movement;
    const std::tuple<ScrollView::Movement, float, float> cases[] = {
        {Elastic, -35.48f, 0}, {Clamped, 0, 0}, {Unrestricted, -100, -100}};
    // 200 pixels downward pull the content 100 units past its start. Elastic shows 35.48 of them
    // and springs back, Clamped shows none, Unrestricted keeps them. The hold before the release
    // lets the speed die down. Unrestricted comes last because it leaves the content away from 0.
    for (const auto& [movement, pulled, settled] : cases) {
        view->SetMovement(movement);
        hand.Press({50, 190}).MoveTo({50, -10}, 4).Hold();
        EXPECT_NEAR(Scrolled(), pulled, 0.01);
        hand.Release();
        Seconds(1);
        EXPECT_NEAR(Scrolled(), settled, 0.01);
        EXPECT_EQ(view->Velocity(), Vector2(0));
    }
    view->SetMovement(Elastic);
    // A turn far beyond the content stops exactly at the end, 1100 - 100 = 1000, even though
    // Elastic could overshoot.
    Input::FeedPointer({.kind = PointerInput::Kind::Wheel, .position = {50, 50}, .wheel = {0, -99}});
    Frames();
    EXPECT_NEAR(Scrolled(), 1000, 0.01);
}

TEST_F(ScrollViewTest, AnnouncesWhatCodeDidInTheSameFrameAndNothingAtRest) {
    // Moves the content in the late part of the frame; the announcement still has to come within
    // that frame.
    struct LateMover final : Component {
        void OnLateFrame() override { RectangleTransform::Of(GetSceneObject()).SetAnchoredPosition({0, 100}); }
    };
    std::vector<float> positions;
    view->onValueChanged.Add([&](Vector2 position) { positions.push_back(position.y); });
    content->SetAnchoredPosition({0, 250});
    // The second frame is at rest and must add no entry. The first gives 1 - 250 / 1000 = 0.75; at
    // a height of 600 the same offset gives 1 - 250 / 500 = 0.5.
    Frames(2);
    content->SetSizeAlong(Axis::Vertical, 600);
    Frames(2);
    view->SetNormalizedPositionAlong(Axis::Vertical, 0);
    // Moving the view itself by fractions shifts nothing inside it, so no position is announced
    // for it.
    view->Rectangle().SetAnchoredPosition({33.3f, 7.7f});
    Frames(2);
    EXPECT_EQ(Scrolled(), 500);
    content->GetSceneObject().AddComponent<LateMover>();
    Frames();
    EXPECT_THAT(positions, ElementsAre(0.75f, 0.5f, 0.0f, 0.8f));

    // Destroys the view from within its own announcement, in the middle of a drag.
    view->onValueChanged.Add([&](Vector2) { view->GetSceneObject().DestroyNow(); });
    hand.Fling({100, 50}, {100, 90});
}

using DeviceInputTest = EngineTest;

TEST_F(DeviceInputTest, TheSystemsEventsArriveInScreenPixelsForExactlyOneFrame) {
    EnableDrawing(*this, 64, 48);
    Start();
    const auto push = [](SDL_Event event) { SDL_PushEvent(&event); };
    // The members of the SDL_Event union each begin with the type, so setting it in key, button or
    // tfinger sets it for the whole event.
    for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) push({.key = {.type = type, .keysym = {.sym = SDLK_AC_BACK}}});
    push({.key = {.type = SDL_KEYDOWN, .keysym = {.sym = SDLK_w}}});
    push({.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_RIGHT, .x = 10, .y = 8}});
    Frames();
    // Down and up within one frame count as both pressed and released, though the key is not held
    // at the end.
    EXPECT_TRUE(Input::WasPressed(Key::Escape) && Input::WasReleased(Key::Escape) && !Input::IsHeld(Key::Escape));
    EXPECT_TRUE(Input::WasPressed(PointerButton::Secondary));
    // SDL counts y from the top and Input from the bottom: 48 - 8 = 40.
    EXPECT_EQ(Input::PointerPosition(), Vector2(10, 40));

    // A repeat keeps the key held but is no new press.
    push({.key = {.type = SDL_KEYDOWN, .repeat = 1, .keysym = {.sym = SDLK_w}}});
    for (const SDL_FingerID finger : {700, 900})
        push({.tfinger = {.type = SDL_FINGERDOWN, .fingerId = finger, .x = 0.25f, .y = 0.25f, .pressure = 0.5f}});
    push({.tfinger = {.type = SDL_FINGERUP, .fingerId = 700}});
    Frames();
    EXPECT_TRUE(Input::IsHeld(Key::W) && !Input::WasPressed(Key::W) && !Input::WasPressed(Key::Escape));
    EXPECT_TRUE(Input::WasPressed(PointerButton::Primary));
    ASSERT_EQ(Input::Touches().size(), 1);
    // The second finger keeps its number 1 although the first is already up.
    EXPECT_EQ(Input::Touches()[0].pointer, 1);
    // Finger positions are fractions of the window: 0.25 * 64 = 16, and from the bottom (1 - 0.25)
    // * 48 = 36.
    EXPECT_EQ(Input::Touches()[0].position, Vector2(16, 36));
    EXPECT_EQ(Input::Touches()[0].pressure, 0.5f);
}

} // namespace
} // namespace Test
