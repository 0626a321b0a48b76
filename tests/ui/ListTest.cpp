/*
 * Drives scrolling lists through Lua callbacks and simulated touches, and checks which rows have
 * cells, where they lie and in what order the callbacks came. A typical test builds a scroll view,
 * puts template cells on its content and adds the list last, which Lua then knows as `list`. The
 * callbacks write a row's number into its cell's name and append to the Lua string `notes`; the
 * C++ side reads the names back as rows and empties the notes. Two long tests apply random deeds
 * and check the outcome after each step, while others expect exact numbers for a viewport of 300
 * by 300.
 */
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/Resources.h"
#include "engine/canvas/graphics/Image.h"
#include "support/ScrollTest.h"
#include "support/common/Allocations.h"
#include "ui/lists/ScrollRectControl.h"
#include "ui/lists/ScrollRectEx.h"
#include "ui/lists/UICellPool.h"
#include "ui/lists/UIPageView.h"
#include "ui/lists/UIWrapDynamicLayout.h"
#include "ui/lists/UIWrapGridLayout.h"
#include "ui/lists/UIWrapMagnetic.h"

#include <random>

namespace Test {
namespace {

using namespace Engine;
using namespace VEXA::UI;
using testing::HasSubstr;
using Direction = UIWrapLayoutBase::Direction;
using Fill = UIWrapLayoutBase::FillDirection;

class ListTest : public ScrollTest {
protected:
    template <class Cell = UIWrapCell>
    static Cell& AddTemplate(Transform& parent, Vector2 size, int templateIndex = 0) {
        RectangleTransform& rectangle = NewRectangle("Template", &parent, size);
        rectangle.SetAnchors({0, 1}, {0, 1});
        return rectangle.GetSceneObject().AddComponent<Cell>([&](Cell& cell) { cell.TemplateIndex = templateIndex; });
    }

    /// A list on the content, known to Lua as `list`. Its callbacks name each cell after its row, and take notes.
    template <class List>
    List& AddList(Axis axis) {
        List& list = content->GetSceneObject().AddComponent<List>();
        list.SetAxis(axis == Axis::Vertical ? Direction::VERTICAL : Direction::HORIZONTAL);
        lua->Global().Set("list", list);
        // Rows() parses the name given in `fill` as a number, so a test that replaces
        // CallUpdateCellDataFun and still reads rows has to call `fill` itself. The assert catches
        // a row filled past the end of a list that has just shrunk.
        Lua(R"(notes = ""
            function note(text) notes = notes .. text .. " " end
            function fill(cell, index)
                assert(index >= 0 and index < list.ChildLen, "filled a row that does not exist")
                cell.sceneObject.name = tostring(index)
                note("+" .. index)
            end
            list.CallUpdateCellDataFun = fill
            list.CallWillRecycleCellFun = function(cell) note("-" .. cell.Index) end)");
        Frames();
        return list;
    }

    template <class List>
    List& NewList(Axis axis, std::vector<Vector2> templates) {
        NewView(axis);
        // Templates go onto the content before the list is added, and each takes its place in the
        // vector as its index, the number that CallFindTemplateFun answers with.
        for (std::size_t i = 0; i < templates.size(); ++i) AddTemplate(*content, templates[i], static_cast<int>(i));
        return AddList<List>(axis);
    }

    // Reading empties the notes, so an expectation covers just what happened since the last call.
    // Each entry ends in a space, hence the trailing spaces in the expected strings.
    std::string Notes() { return Lua("local taken = notes; notes = ''; return taken").To<std::string>(); }

    /// What the active cells were filled with, and where they are, in the viewport's space.
    std::map<int, Rect> Rows() const {
        std::map<int, Rect> rows;
        // Emplacing fails when two active cells bear the same row, so a duplicated row is a
        // failure in whichever test asks.
        for (const RectangleTransform* cell : Shown())
            EXPECT_TRUE(rows.emplace(std::stoi(cell->Name()), cell->BoundsIn(&view->Viewport())).second);
        return rows;
    }

    // Needs at least one shown row, since an empty map has no first element to read.
    std::pair<int, int> FirstAndLast() const { return {Rows().begin()->first, Rows().rbegin()->first}; }

    int Below(int limit) { return static_cast<int>(m_random() % static_cast<unsigned>(limit)); }

    /// Drags, flings, resizes, jumps or changes the length, and lets a few frames pass.
    void DoAnything(UIWrapLayoutBase& list) {
        const Vector2 far = Middle + Vector2(Below(561) - 280, Below(561) - 280);
        switch (Below(8)) {
        case 0: hand.Drag(Middle, far); break;
        case 1: hand.Fling(Middle, far, 2); break;
        case 2: view->Rectangle().SetSize(Vector2(150 + Below(300), 150 + Below(300))); break;
        // Targets run from -10 to 209 while a list has at most 199 rows here, so some jumps aim
        // before the start or past the end.
        case 3: list.JumpIndex(Below(220) - 10); break;
        case 4: list.ScrollIndex(Below(200)); break;
        case 5: list.MoveIndex(Below(200), false), Seconds(0.6); break;
        case 6: list.SetChildLen(Below(200), Below(2) == 0); break;
        default: list.SetChildLen(Below(4), Below(2) == 0);
        }
        Frames(1 + Below(6));
    }

private:
    // The fixed seed restarts with each test, because a fixture is built anew for every one, so
    // the step named in a failure message can be reached again.
    std::mt19937 m_random{11};
};

TEST_F(ListTest, ExactlyTheRowsInViewHaveCellsWhateverIsDoneToThePlainList) {
    const std::tuple<Axis, Fill, float> cases[] = {{Axis::Vertical, Fill::TOP_BOTTOM, 0},
                                                   {Axis::Vertical, Fill::BOTTOM_TOP, 12},
                                                   {Axis::Horizontal, Fill::TOP_BOTTOM, 12}};
    for (const auto& [axis, fill, padding] : cases) {
        auto& list = NewList<UIWrapLayout>(axis, {{40, 40}, {70, 70}});
        // The loop below repeats these size rules in C++: rows 0, 5 and 15 are 25, rows 3 and 6
        // are 70, rows 1 and 2 are 40. A change to one side needs the same change to the other.
        Lua(R"(list.spacing = 5
            list.CallFindTemplateFun = function(index) return index % 3 == 0 and 1 or 0 end
            list.CallGetCellSizeFun = function(cell, index)
                local size = index % 5 == 0 and 25 or cell.TemplateIndex == 1 and 70 or 40
                return {size, size}
            end)");
        list.SetPadding(padding);
        list.SetFillDirection(fill);
        const bool downwards = axis == Axis::Vertical && fill == Fill::TOP_BOTTOM;

        for (int step = 0; step < 150; ++step) {
            DoAnything(list);
            const Rect port = view->Viewport().GetRect();
            // Top-down rows advance as the content's y grows; in the other two cases the content
            // moves towards negative coordinates. Flipping the sign lets one running `start` serve
            // all three.
            const float scrolled = downwards ? Position().y : -Along(Position(), axis);
            // Pulled wholly out of view, a list keeps what it has.
            const bool isPulledOut = scrolled < -Along(port.Size(), axis) + padding ||
                                     scrolled > list.CalculateContentSize(-1) - padding - 5;
            std::map<int, Rect> rows = Rows();
            float start = padding - scrolled;
            for (int i = 0; i < list.ChildLen(); ++i) {
                const float size = i % 5 == 0 ? 25 : i % 3 == 0 ? 70 : 40;
                // Extracting takes the row out of the map, so whatever is left after the loop is a
                // cell for a row that does not exist.
                const auto row = rows.extract(i);
                const bool isInView = start + size > 0 && start < Along(port.Size(), axis);
                // Between "in view" and "far out" lies a margin, the spacing of 5 and a tolerance
                // of 0.1, where a row may have a cell or not. Without it, a row that just touches
                // an edge could fail through rounding.
                const bool isFarOut = start + size + 5 < -0.1f || start > Along(port.Size(), axis) + 0.1f;
                ASSERT_TRUE(row ? !isFarOut || isPulledOut : !isInView) << "row " << i << " at step " << step;
                if (row) {
                    const Rect at = row.mapped();
                    ASSERT_NEAR(downwards ? port.Max().y - at.Max().y : Along(at.Min() - port.Min(), axis), start, 0.1);
                    ASSERT_EQ(list.CellPool().GetUsedCell(i)->TemplateIndex, i % 3 == 0);
                    ASSERT_NEAR(Along(at.Size(), axis), size, 0.1);
                }
                // The sum moves on for rows without a cell too, so the expected places do not
                // depend on what the list has built.
                start += size + 5;
            }
            ASSERT_TRUE(rows.empty()) << "a row beyond the end at step " << step;
        }
        EXPECT_LT(content->ChildCount(), 30);
    }
}

TEST_F(ListTest, APassRecyclesThenFillsOnlyWhatHasChanged) {
    auto& list = NewList<UIWrapLayout>(Axis::Vertical, {{300, 110}, {300, 110}});
    Lua("list.ChildLen = 100");
    EXPECT_EQ(Notes(), "+0 +1 +2 ");
    Frames();
    Lua("list.CallOnScrollingFun = function(object) note(object.name) end; list:JumpIndex(50)");
    Frames();
    EXPECT_THAT(Notes(), testing::StartsWith("-0 -1 -2 +")); // the row that only touches the edge may count
    // At 5500 the end of row 49 lies exactly on the edge. Ten units further, just rows 50 to 52
    // are in view, which makes the exact notes below possible.
    content->SetAnchoredPosition({0, 5510});
    Frames();
    Notes();

    // Row 90 is out of view, so marking it brings no fill.
    Lua("list:InsertDirtyCellIndex(51); list:InsertDirtyCellIndex(90); list:UpdateScroll()");
    EXPECT_EQ(Notes(), "+51 Content ");
    // Setting the length, even to the same value, fills the shown rows again. Rows 50 and 51 keep
    // their cells and get no recycling note; row 52 now asks for template 1, so its old cell goes
    // back before another is filled.
    Lua("list.CallFindTemplateFun = function(index) return index == 52 and 1 or 0 end; list.ChildLen = 100");
    EXPECT_EQ(Notes(), "+50 +51 -52 +52 Content ");
    EXPECT_EQ(Lua("return list.cellPool.MapUsedCell[52].TemplateIndex").To<int>(), 1);
    content->SetAnchoredPosition({0, 10});
    Frames();
    EXPECT_EQ(Notes(), "-52 -51 -50 +0 +1 +2 Content ");

    // The copies bear the index of a template that is in use.
    UICellPool& pool = list.CellPool();
    UIWrapCell* shown = pool.GetUsedCell(1);
    pool.Clear(), pool.AddTemplateCellStatic(shown), pool.PreLoadCacheCell(9);
    EXPECT_EQ(pool.GetUsedCell(1), shown);
    EXPECT_THAT(Notes(), testing::Not(HasSubstr("+")));
    Lua("list:SetChildLen(0, false)");
    EXPECT_EQ(Notes(), "-0 -1 -2 ");
}

TEST_F(ListTest, ScrollingAWarmListNeitherAllocatesNorMakesCells) {
    auto& list = NewList<UIWrapLayout>(Axis::Vertical, {{300, 50}});
    // The Lua callbacks build strings, which would allocate, so a C++ function that does nothing
    // takes their place.
    list.CallUpdateCellDataFun = [](UIWrapCell*, int) {};
    list.CallWillRecycleCellFun = nullptr;
    list.SetChildLen(1000, true);
    const auto scroll = [&] {
        // Thirty steps of 37 move 1110 units, past 22 rows of 50, so cells are given up and reused
        // throughout the measured run. An unmeasured run comes first to warm the pool.
        for (int i = 0; i < 30; ++i) content->SetAnchoredPosition(Position() + Vector2(0, 37)), Frames();
    };
    scroll();
    EXPECT_EQ(AllocationsOf(scroll), 0u);
    // One template and seven cells: six rows of 50 fill the viewport, and a seventh is needed when
    // the edge cuts through a row.
    EXPECT_EQ(content->ChildCount(), 8);
}

TEST_F(ListTest, AShortRowIsCentredAndADragBeyondTheEndIsReported) {
    NewList<UIWrapLayout>(Axis::Horizontal, {{50, 50}});
    // The length goes from 2 to 3, so the centring has to be worked out anew. Three rows take 2 *
    // 10 + 3 * 55 = 185, which leaves 57.5 on each side; the 130 of two rows would have left 85.
    Lua(R"(list.m_isCenter = true; list.padding = 10; list.spacing = 5
        list.CallOnDragEndFun = function() note("end") end
        list.ChildLen = 2; list:SetChildLen(3, false))");
    EXPECT_EQ(Rows().at(0).x, -150 + 10 + (300 - 185) / 2.0f);
    EXPECT_EQ(Rows().at(2).x, Rows().at(0).x + 110);
    Notes();
    hand.Drag(Middle, Middle + Vector2(30, 0));
    EXPECT_EQ(Notes(), "");
    hand.Drag(Middle, Middle - Vector2(60, 0));
    EXPECT_EQ(Notes(), "end ");
}

TEST_F(ListTest, AStaticListKeepsItsTemplatesAsItsRows) {
    NewView(Axis::Vertical);
    for (int i = 0; i < 4; ++i) AddTemplate(*content, {300, 200}, i);
    // The object is inactive while the settings are made, so they are in place before the list
    // becomes active. A static list uses the templates themselves as rows: no copies are made, and
    // all four stay shown although the viewport is shorter than two of them.
    Lua(R"(content.sceneObject:SetActive(false)
        local list = content.sceneObject:AddComponent(Host.VEXA.UI.UIWrapLayout)
        list._isStatic, list._isPreloadCache, list.Axis = true, false, "VERTICAL"
        content.sceneObject:SetActive(true)
        list.ChildLen = 4
        list:JumpIndex(3))");
    Frames(2);
    ASSERT_EQ(Shown().size(), 4u);
    EXPECT_EQ(content->ChildCount(), 4);
    EXPECT_EQ(Shown()[3]->AnchoredPosition().y, -600);
}

TEST_F(ListTest, OfTwoAuthoredSettingsThatDisagreeEachListFollowsItsOwn) {
    // Each pair of keys sets one value twice, and the key with the bare underscore has to win. The
    // pairs are written in both orders, so the result cannot hang on which key is read last.
    Author("Resources/Plain.json", R"({"components": [{"$type": "Engine.RectangleTransform"},
        {"$type": "VEXA.UI.UIWrapLayout", "m_axis": "VERTICAL", "_axis": "HORIZONTAL", "_isCenter": true,
         "m_isCenter": false, "_jumpScrollTime": 0.5, "m_jumpScrollTime": 2}]})");
    Author("Resources/Magnet.json", R"({"components": [{"$type": "Engine.RectangleTransform"},
        {"$type": "VEXA.UI.UIWrapMagnetic", "_childLen": 3, "m_childLen": 8}]})");
    lua.reset();
    SetUp();
    const auto load = [&](std::string_view name) {
        NewView(Axis::Vertical);
        SceneObject& object = Resources::Load<ObjectTemplate>(name)->Instantiate(&view->GetTransform());
        lua->Global().Set("list", object.GetComponent<UIWrapLayoutBase>());
        Frames();
    };
    load("Plain");
    Lua("assert(list.Axis == 1 and list.m_isCenter and list.m_jumpScrollTime == 0.5)");
    load("Magnet");
    EXPECT_EQ(Lua("return list.ChildLen").To<int>(), 3);
}

TEST_F(ListTest, APageViewOutlivesTheScrollViewThatItIsDraggedBy) {
    auto& pages = NewList<UIPageView>(Axis::Horizontal, {{300, 300}});
    pages.SetChildLen(3, true);
    Frames(10);
    hand.Press(Middle).MoveTo(Middle - Vector2(10, 0), 2).MoveTo(Middle - Vector2(60, 0), 2);
    // This destroys the scroll view component and not its object, so the content and the page view
    // on it remain in the middle of a drag. The release must still finish the swipe and turn the
    // page.
    view->DestroyNow();
    hand.Release();
    EXPECT_EQ(pages.Page(), 1);
    pages.GetSceneObject().DestroyNow();
}

TEST_F(ListTest, CallbacksMayChangeOrDestroyAnyKindOfList) {
    const char* deeds[] = {
        "list:SetChildLen(0, false)",
        "list:SetChildLen(2, true)",
        "list:SetChildLen(list.ChildLen + 1, true)",
        "list:JumpIndex(20)",
        "list:ReloadData(true); list:UpdateScroll()",
        "list.Fill_Direction = 'TOP_BOTTOM'",
        "if list.UpdateCellLayout then list:UpdateCellLayout(0) end",
        "local cell = list.cellPool.UsedCells[1]; if cell then cell.sceneObject:DestroyNow() end",
        "view.sceneObject:DestroyNow()",
        "list:DestroyNow()",
    };
    const std::function<void()> kinds[] = {
        [&] { NewList<UIWrapLayout>(Axis::Vertical, {{300, 90}, {300, 70}}); },
        [&] { NewList<UIWrapDynamicLayout>(Axis::Vertical, {{300, 90}, {300, 70}}); },
        [&] { NewList<UIPageView>(Axis::Horizontal, {{300, 90}, {300, 70}}); },
        [&] {
            NewView(Axis::Vertical);
            auto& row = AddTemplate<UIWrapGridCell>(*content, {300, 90});
            for (int kind : {0, 1}) AddTemplate(row.GetTransform(), {140, 90}, kind);
            AddList<UIWrapGridLayout>(Axis::Vertical);
        },
    };
    for (const auto& makeList : kinds)
        for (const char* deed : deeds)
            for (const char* callback : {"UpdateCellData", "WillRecycleCell", "GetCellSize", "FindTemplate"}) {
                SCOPED_TRACE(fmt::format("{} in {} of kind {}", deed, callback, &makeList - kinds));
                makeList();
                // The usual callback runs first, where there is one, and then the deed, inside the
                // list's own pass. The deed is done at the second and third call and no more,
                // because many deeds start a pass that calls back again and could recurse without
                // end. The inner pcall absorbs errors of a deed on something already destroyed,
                // the outer one those of a jump on a destroyed list.
                Lua(fmt::format(R"(list.ChildLen = 40
                    local usual, calls = list.Call{0}Fun, 0
                    list.Call{0}Fun = function(...)
                        if usual then usual(...) end
                        calls = calls + 1
                        if calls == 2 or calls == 3 then pcall(function() {1} end) end
                    end
                    list.ChildLen = 41
                    pcall(function() list:JumpIndex(10) end))",
                                callback, deed));
                Frames(3);
                ASSERT_EQ(log.TakeErrors(""), 0);
                // The deed may have destroyed the whole view or just the list, so the list is
                // looked up again here.
                auto* list = content ? content->GetComponent<UIWrapLayoutBase>() : nullptr;
                if (list) ASSERT_EQ(Shown().size(), (list->CellPool().SortCell(), list->CellPool().UsedCells().size()));
            }
}

TEST_F(ListTest, AListThatGrowsAsItsLastRowIsFilledCoversTheViewportAndOneThatAlwaysAsksAgainEnds) {
    NewList<UIWrapLayout>(Axis::Vertical, {{300, 70}});
    // Filling the last row i makes the length i + 2, so one more row appears each time. Rows of 70
    // cover the 300 units with the fifth, and row 5, which would start at 350, is not filled
    // although the length is now 6.
    Lua(R"(list.CallUpdateCellDataFun = function(cell, index)
            fill(cell, index)
            if index == list.ChildLen - 1 then list:SetChildLen(index + 2, false) end
        end
        list.ChildLen = 1)");
    EXPECT_EQ(Notes(), "+0 +1 +2 +3 +4 ");
    // The callback sets the length from within the pass that reports to it, which asks for another
    // pass and another report. UpdateScroll must still return.
    Lua("list.CallOnScrollingFun = function() list.ChildLen = 3 end; list:UpdateScroll()");
    EXPECT_EQ(FirstAndLast(), std::pair(0, 2));
}

TEST_F(ListTest, BadInputIsRefusedOrLoggedAndTheListGoesOn) {
    auto& list = NewList<UIWrapLayout>(Axis::Vertical, {{300, 110}, {300, 0}});
    EXPECT_EQ(content->ChildCount(), 5 + 1) << "preloaded only for the template that has a size";
    EXPECT_THAT(FailureOf([&] { Lua("list.ChildLen = 2000000000"); }), HasSubstr("the limit is"));
    EXPECT_THAT(FailureOf([&] { Lua("list.spacing = 0 / 0"); }), HasSubstr("spacing"));
    Lua("list.ChildLen = -5; list:JumpIndex(-1); list:ScrollIndex(7)");
    EXPECT_EQ(list.ChildLen(), 0);

    // Row 0 answers with a size that is not a number, row 1 with a template that does not exist,
    // and row 2 raises an error instead of giving a size. Row 1 gets no cell, yet each row still
    // takes the template's 110, so row 2 starts 220 below the top.
    Lua(R"(list.CallFindTemplateFun = function(index) return index == 1 and 9 or 0 end
        list.CallGetCellSizeFun = function(cell, index) return index == 0 and {0 / 0, 1} or error("no size") end
        list.CallUpdateCellDataFun = function(cell, index) fill(cell, index); error("no data") end
        list.ChildLen = 3)");
    EXPECT_EQ(Notes(), "+0 +2 ");
    EXPECT_EQ(Rows().at(2).Max().y, 150 - 220);
    for (const char* line : {"cannot have the size", "no size", "no data"}) EXPECT_GT(log.TakeErrors(line), 0) << line;

    NewList<UIWrapDynamicLayout>(Axis::Vertical, {}).SetChildLen(5, true);
    auto& alone = Place<UIWrapLayout>(*canvas, {0, 0, 10, 10});
    alone.SetChildLen(5, true), alone.JumpIndex(2), alone.ScrollIndex(2), Frames(2);
    EXPECT_EQ(log.TakeErrors("needs a scroll view"), 1);
}

TEST_F(ListTest, ATimedScrollEndsAtItsDestinationOrAtTheEdgeUnlessItIsStopped) {
    auto& list = NewList<UIWrapLayout>(Axis::Vertical, {{300, 100}});
    view->SetMovement(ScrollView::Movement::Unrestricted);
    Lua("list.ChildLen = 6; ends = 0; list.scrollCtrl.OnMoveEnd:Add(function() ends = ends + 1 end)");
    ScrollRectControl& control = *list.ScrollCtrl();
    // A frame of 0.02 s is a fifth of the 0.1 s, so each step is 200: the content reaches 200,
    // then 400, and stops there.
    control.StartAutoScrollAbsolute({0, 1000}, 0.1f);
    Frames(10);
    EXPECT_NEAR(Position().y, 400, 0.01) << "the first step beyond the range of 300 is the last";
    control.StartAutoScroll({0, -300}, 0);
    Frames(1, {});
    EXPECT_NEAR(Position().y, 100, 0.01);
    control.StartAutoScroll({0, 100}, 0.1f);
    // Two of the five steps of 20 lead from 100 to 140. A stopped scroll reports no end, so the
    // count stays at the two that finished.
    Frames(2), control.StopAutoScroll(), Frames(5);
    EXPECT_NEAR(Position().y, 140, 0.01);
    EXPECT_EQ(Lua("return ends").To<int>(), 2);

    // The counter was added first and has already raised `ends` to 3 when this handler looks, so
    // it starts a new scroll from inside the event. Row 5 lies at 500, but the range ends at 300.
    Lua("list.scrollCtrl.OnMoveEnd:Add(function() if ends == 3 then list:ScrollIndex(5) end end); list:ScrollIndex(1)");
    Frames(15);
    EXPECT_EQ(Position().y, 300);
}

TEST_F(ListTest, AHandlerOfTheEndOfATimedScrollStartsTheNextFromWhereTheFirstEnded) {
    auto& list = NewList<UIWrapLayout>(Axis::Vertical, {{300, 100}});
    view->SetMovement(ScrollView::Movement::Unrestricted);
    // The last step jumps to the destination, so the next scroll would begin short of it if it began earlier.
    Lua(R"(list.ChildLen = 6; ends = 0
        list.scrollCtrl.OnMoveEnd:Add(function()
            ends = ends + 1
            if ends == 1 then list.scrollCtrl:StartAutoScroll({0, 100}, 0.25) end
        end))");
    // At 0.02 s a frame each step is 8, so twelve frames reach 96 and the thirteenth closes the
    // last 4. A second scroll begun from 96 would end at 196 instead of 200.
    list.ScrollCtrl()->StartAutoScroll({0, 100}, 0.25f);
    Frames(30);
    EXPECT_NEAR(Position().y, 200, 0.01);
    EXPECT_EQ(Lua("return ends").To<int>(), 2);
}

TEST_F(ListTest, AStripPassesOnTheDragsThatBeginAcrossIt) {
    NewView(Axis::Vertical);
    content->SetSize({300, 900});
    auto& strip = Place<Image>(*content, {0, 600, 300, 300}).GetSceneObject().AddComponent<ScrollRectEx>();
    strip.SetContent(&NewRectangle("Strip", &strip.GetTransform(), {900, 300}));
    strip.ScrollOnly(Axis::Horizontal);
    Frames();
    // The first move decides who gets the drag: (4, 20) runs across the strip and goes to the view
    // outside, which follows y to 30; (20, 4) stays with the strip, which follows x to 40. Holding
    // before the release leaves no speed to carry either further.
    hand.Press(Middle).MoveTo(Middle + Vector2(4, 20)).MoveTo(Middle + Vector2(90, 30)).Hold().Release();
    hand.Press(Middle).MoveTo(Middle + Vector2(20, 4)).MoveTo(Middle + Vector2(40, 90)).Hold().Release();
    EXPECT_NEAR(Position().y, 30, 0.1);
    EXPECT_NEAR(strip.Content()->AnchoredPosition().x, 40, 0.1);
}

TEST_F(ListTest, MeasuredRowsJoinUpAndCoverTheViewportWhateverIsDoneToTheDynamicList) {
    NewView(Axis::Vertical);
    NewRectangle("Inner", &AddTemplate(*content, {300, 50}).GetTransform());
    auto& list = AddList<UIWrapDynamicLayout>(Axis::Vertical);
    // Heights not yet assigned are computed as 30 + index * 37 % 70, from 30 to 99, such as 67 for
    // row 1 and 34 for row 2. An assigned height is stored in the table and hides the computed
    // one. The callback sizes the inner child, and the list has to measure it after the fill.
    Lua(R"(list.spacing = 4
        heights = setmetatable({}, {__index = function(_, index) return 30 + index * 37 % 70 end})
        list.CallUpdateCellDataFun = function(cell, index)
            fill(cell, index)
            cell.GetFirstChild.transform.size = {300, heights[index]}
        end)");
    for (int step = 0; step < 300; ++step) {
        if (const int changed = Below(2) * Below(200); Below(4) == 0)
            Lua(fmt::format("heights[{0}] = {1}; list:UpdateCellLayout({0})", changed, 20 + Below(200)));
        else DoAnything(list);

        const std::map<int, Rect> rows = Rows();
        ASSERT_EQ(rows.empty(), list.ChildLen() == 0) << "at step " << step;
        if (rows.empty()) continue;
        const auto [first, last] = FirstAndLast();
        const Rect port = view->Viewport().GetRect();
        ASSERT_LT(last, list.ChildLen());
        // The shown rows have to reach both edges unless the list itself begins or ends there; the
        // 4 allows for the spacing below the last row.
        ASSERT_TRUE(first == 0 || rows.at(first).Max().y >= port.Max().y - 0.1f) << "at step " << step;
        ASSERT_TRUE(last == list.ChildLen() - 1 || rows.at(last).y - 4 <= port.y + 0.1f) << "at step " << step;
        for (int i = first; i <= last; ++i) {
            ASSERT_NEAR(rows.at(i).height, Lua(fmt::format("return heights[{}]", i)).To<float>(), 0.1);
            if (i == first) continue;
            ASSERT_NEAR(rows.at(i).Max().y, rows.at(i - 1).y - 4, 0.1) << "at step " << step;
            // After the first, a row whose top lay above the viewport would make its predecessor
            // needless, and one whose top lay below it would itself be needless.
            ASSERT_TRUE(rows.at(i).Max().y >= port.y - 0.1f && rows.at(i).Max().y <= port.Max().y + 0.1f);
        }
    }
    EXPECT_LT(content->ChildCount(), 30);
}

TEST_F(ListTest, TheDynamicListJumpsAndMeasuresOnlyWhatItMust) {
    auto& list = NewList<UIWrapDynamicLayout>(Axis::Vertical, {{300, 10}});
    Lua("list.CallGetCellSizeFun = function() return {300, 70} end; list.ChildLen = 100; notes = ''");
    // Five rows of 70 cover 350 units, more than the viewport. Row 15 is filled as well, but would
    // start below the lower edge and is given back at once.
    list.JumpIndex(10);
    EXPECT_EQ(Notes(), "-0 -1 -2 -3 -4 +10 +11 +12 +13 +14 +15 -15 ");
    EXPECT_EQ(Rows().at(10).Max().y, 150);
    list.UpdateCellLayout(13);
    EXPECT_EQ(Notes(), "+13 +14 +15 -15 ");

    list.JumpIndex(99);
    EXPECT_EQ(Rows().at(99).y, -150);
    list.SetChildLen(3, false);
    EXPECT_EQ(FirstAndLast(), std::pair(0, 2));
    EXPECT_EQ(Rows().at(0).Max().y, 150);

    Frames();
    hand.Press(Middle).MoveTo(Middle - Vector2(0, 100), 2);
    EXPECT_NEAR(Position().y, -ScrollView::RubberDelta(100, 300), 0.1);
    hand.Release(), Seconds(5);
    EXPECT_NEAR(Position().y, 0, 1);
}

TEST_F(ListTest, TheGridPacksItemsIntoRowsAndPacksAgainForAnotherWidth) {
    NewView(Axis::Vertical);
    auto& row = AddTemplate<UIWrapGridCell>(*content, {0, 110});
    row.Rectangle().SetAnchors({0, 1}, {1, 1});
    for (const int kind : {0, 1, 2}) AddTemplate(row.GetTransform(), {90.0f + 50 * kind * kind * kind, 100}, kind);
    auto& grid = AddList<UIWrapGridLayout>(Axis::Vertical);
    lua->Global().Set("row", row);
    const auto items = [&](int rowIndex) {
        std::string text;
        for (const auto item :
             static_cast<UIWrapGridCell*>(grid.CellPool().GetUsedCell(rowIndex))->CellPool().UsedCells())
            text += fmt::format("{}@{} ", item->Name(), item->Rectangle().AnchoredPosition().x);
        return text;
    };

    // Three items of 90 with two gaps of 15 fill 300 exactly. In row 1 the items of 90 and 140
    // take 245; a third would need 350, so the row closes and moves right by the 55 left over.
    Lua(R"(row.Space = 15; row.AlignRight = true
        list.CallFindTemplateFun = function(index) return index == 4 and 1 or 0 end
        list.ChildLen = 100)");
    EXPECT_EQ(items(0), "0@0 1@105 2@210 ");
    EXPECT_EQ(items(1), "3@55 4@160 ");
    Lua(R"(local info = Host.VEXA.UI.UIWrapGridCell.CellRowInfo()
        local next, changed = row:UpdateCellPosition(0, 100, info)
        assert(next == 3 and changed and #info.positions == 4 and not select(2, row:UpdateCellPosition(0, 100, info))))");
    // Rows 0 and 1 hold five items and the later ones three each, so row 17 starts at item 5 + 15
    // * 3 = 50 and contains 51.
    grid.JumpIndex(51);
    Frames();
    EXPECT_EQ(Position().y, 17 * 110);
    EXPECT_EQ(items(17), "50@0 51@105 52@210 ");

    // Right alignment is still on, and centring takes precedence. Two items take 195 of the new
    // width of 215, which leaves 10 on each side. Packing starts again from item 0: item 4 now has
    // a row to itself, and row 18 starts at item 35.
    row.SetAlignCenter(true);
    view->Rectangle().SetSize({215, 300});
    Frames();
    EXPECT_EQ(items(18), "35@10 36@115 ");
    hand.Drag(Middle, Middle + Vector2(0, 250));
    EXPECT_EQ(items(21), "41@10 42@115 ");

    for (const auto& [kind, error] :
         {std::pair(2, "error:The cell is larger than parent"), {7, "error:no template 7"}}) {
        Lua(fmt::format("list.CallFindTemplateFun = function(i) return i == 5 and {} or 0 end; list.ChildLen = 9",
                        kind));
        EXPECT_EQ(log.TakeErrors(error), 1);
        // Item 5 cannot be placed, so the row that items 4 and 5 would share is not built. Items
        // of earlier rows still find theirs, while item 4 is answered with 0.
        EXPECT_EQ(grid.GetRowIndex(3), 1);
        EXPECT_EQ(grid.GetRowIndex(4), 0) << "its row was not built";
    }
}

TEST_F(ListTest, TheMagnetPullsASlowingListOntoARowAndResistsAtTheEnds) {
    // The magnetic line is the left edge at 0 or the viewport's centre at 150. The first row can
    // be pulled freely up to the line; the 100 beyond it are damped.
    for (const float line : {0.0f, 150.0f}) {
        auto& list = NewList<UIWrapMagnetic>(Axis::Horizontal, {{200, 100}});
        view->SetMovement(ScrollView::Movement::Unrestricted);
        list.SetMagneticCenter(line > 0);
        list.SetChildLen(30, true);
        Frames();
        hand.Press(Middle).MoveTo(Middle + Vector2(line + 100, 0), 2);
        EXPECT_NEAR(Position().x, line + ScrollView::RubberDelta(100, 300), 0.1);
        hand.Hold().Release();

        hand.Fling(Middle, Middle - Vector2(280, 0));
        Seconds(6);
        EXPECT_EQ(view->Velocity(), Vector2(0));
        EXPECT_LT(Position().x, -400);
        // std::remainder measures to the nearest multiple, so a position slightly off a row, such
        // as -399.8, gives 0.2, where fmod would give -199.8.
        EXPECT_NEAR(std::remainder(Position().x - line, 200.0f), 0, 0.5);
    }
}

TEST_F(ListTest, ASwipeTurnsThePageAndASlowDragSettlesOnTheNearest) {
    const std::tuple<Axis, Fill, Vector2> cases[] = {{Axis::Horizontal, Fill::TOP_BOTTOM, {-1, 0}},
                                                     {Axis::Vertical, Fill::TOP_BOTTOM, {0, 1}},
                                                     {Axis::Vertical, Fill::BOTTOM_TOP, {0, -1}}};
    for (const auto& [axis, fill, onwards] : cases) {
        auto& pages = NewList<UIPageView>(axis, {{300, 300}});
        pages.SetFillDirection(fill);
        Lua("turns = ''; list.OnPageCall = function(page) turns = turns .. page end; list.ChildLen = 4");
        // In turn: a quick swipe to page 1, a short slow drag that falls back to 1, a slow drag
        // past the half to 2, a swipe to 3, one that finds no further page, and one back to 2.
        for (const auto& [distance, seconds] :
             {std::pair(40.f, 0.), {40.f, 3.}, {200.f, 5.}, {40.f, 0.}, {40.f, 0.}, {-40.f, 0.}}) {
            Seconds(0.5);
            hand.Press(Middle).MoveTo(Middle + onwards * distance, 3);
            Seconds(seconds);
            hand.Release();
        }
        Seconds(0.5);
        EXPECT_EQ(Position(), onwards * 600.0f);
        Lua("list:SetChildLen(2, false)");
        EXPECT_EQ(Position(), onwards * 300.0f);
        Lua("list.ChildLen = 0; list.Page = 3; assert(list.Page == -1); list.ChildLen = 3");
        // Settling is reported even when the page is unchanged: 0 at the start, then 1, 1, 2, 3, 3
        // and 2 from the touches, 1 after the cut to two pages and 0 after refilling. The empty
        // list has page -1 and adds nothing.
        EXPECT_EQ(Lua("return turns").To<std::string>(), "011233210");
    }
}

} // namespace
} // namespace Test
