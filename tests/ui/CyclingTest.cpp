#include "engine/canvas/layout/LayoutHint.h"
#include "support/ScrollTest.h"
#include "ui/layout/GridLayoutGroupCycle.h"
#include "ui/layout/HorizontalOrVerticalLayoutGroupCycle.h"
#include "ui/layout/ScrollRectSnap.h"

#include <random>

namespace Test {
namespace {

using namespace Engine;
using namespace VEXA::UI;

class CyclingTest : public ScrollTest {
protected:
    /// A group with that many children of 100 by 100, known to Lua as `group`, that names each after its cell.
    /// Before them comes one that takes no part.
    template <class Group>
    Group& NewGroup(Axis axis, int children) {
        NewView(axis);
        NewRectangle("Ignored", content.Get()).GetSceneObject().AddComponent<LayoutHint>().SetIgnoresLayout(true);
        for (int i = 0; i < children; ++i) NewRectangle("Child", content.Get(), {100, 100});
        content->GetSceneObject().AddComponent<ContentFitter>();
        Group& group = content->GetSceneObject().AddComponent<Group>();
        lua->Global().Set("group", group);
        Lua("fills = 0; group.onPopulateChild = function(child, index) child.name = tostring(index); fills = fills + 1 "
            "end");
        return group;
    }

    /// Scrolls and resizes at random. Each child must lie in the cell it was filled for, and each cell in view have
    /// one.
    template <class Group>
    void Exercise(Group& group) {
        std::mt19937 random(5);
        const auto anyStep = [&] { return static_cast<float>(random() % 561) - 280; };
        for (int step = 0; step < 60; ++step) {
            const unsigned size = step % 20 == 10 ? 0 : random() % 150;
            if (step % 5 == 0) group.SetSize(size);
            if (step % 5 == 1) hand.Fling(Middle, Middle + Vector2(anyStep(), anyStep()), 2);
            if (step % 5 == 2) view->SetNormalizedPosition(Vector2(static_cast<float>(random() % 11) / 10));
            if (step % 5 == 3)
                group.Resize(size), group.OnScrolling({1, 0}), group.OnScrolling(view->NormalizedPosition());
            Frames(3);

            std::set<unsigned> shown;
            for (const RectangleTransform* child : Shown()) {
                const auto index = static_cast<unsigned>(std::stoi(child->Name()));
                ASSERT_TRUE(shown.insert(index).second && index < group.Size()) << "at step " << step;
                ASSERT_LT(glm::distance(child->BoundsIn(content.Get()).Min(), group.GetCellRect(index)->Min()), 0.1f);
            }
            const Rect port = view->Viewport().BoundsIn(content.Get());
            const Rect inner = Rect::Between(port.Min() + 0.1f, port.Max() - 0.1f);
            for (unsigned i = 0; i < group.Size(); ++i)
                ASSERT_TRUE(shown.contains(i) || !Overlap(*group.GetCellRect(i), inner)) << i << " at step " << step;
            ASSERT_FALSE(group.GetCellRect(group.Size()));
            log.Take("PopulateChild");
        }
    }

    ScrollRectSnap& AddSnap() {
        auto& snap = view->GetSceneObject().AddComponent<ScrollRectSnap>();
        lua->Global().Set("snap", snap);
        Lua("ends = 0; snap.onEndSnap:Add(function() ends = ends + 1 end)");
        Frames(3);
        return snap;
    }

    int TakeCount(std::string_view name) {
        return Lua(fmt::format("local n = {0}; {0} = 0; return n", name)).To<int>();
    }
};

TEST_F(CyclingTest, AGridKeepsEveryCellInViewFilledFromAnyCorner) {
    using enum GridLayout::Corner;
    for (const Axis axis : BothAxes)
        for (const auto corner : {TopLeft, TopRight, BottomLeft, BottomRight}) {
            auto& grid = NewGroup<GridLayoutGroupCycle>(axis, 12);
            grid.SetStartAxis(Across(axis));
            grid.SetStartCorner(corner);
            if (corner == TopRight)
                Lua(fmt::format("group.constraintCount = 3; group.constraint = {}", axis == Axis::Vertical ? 1 : 2));
            ASSERT_NO_FATAL_FAILURE(Exercise(grid));
        }
}

TEST_F(CyclingTest, ALineKeepsEveryCellInViewFilledWhicheverWayItRuns) {
    const auto exercise = [&](auto& line, bool reversed) {
        line.SetReversed(reversed);
        Lua(R"(group.spacing = 6; group.controlWidth = true; group.controlHeight = true
            group.onGetCellSize = function(index, axis) return 10, 60 + index * 13 % 50, 0, 1 end)");
        Exercise(line);
    };
    for (const bool reversed : {false, true}) {
        ASSERT_NO_FATAL_FAILURE(exercise(NewGroup<HorizontalLayoutGroupCycle>(Axis::Horizontal, 6), reversed));
        ASSERT_NO_FATAL_FAILURE(exercise(NewGroup<VerticalLayoutGroupCycle>(Axis::Vertical, 6), reversed));
    }
}

TEST_F(CyclingTest, OnlyChildrenThatGetAnotherCellAreFilled) {
    auto& grid = NewGroup<GridLayoutGroupCycle>(Axis::Vertical, 12);
    Lua("group:SetSize(100)");
    Frames(3);
    EXPECT_EQ(TakeCount("fills"), 12);
    EXPECT_EQ(grid.GetCellRect(4), (Rect{100, -200, 100, 100}));
    EXPECT_EQ(content->Size().y, 3400);
    for (const auto& [y, fills] : {std::pair(90.0f, 0), {110.0f, 3}}) {
        content->SetAnchoredPosition({0, y});
        Frames(2);
        EXPECT_EQ(TakeCount("fills"), fills);
    }
    EXPECT_EQ(log.Take("GridLayoutGroupCycle.PopulateChild(14)"), 1);
    Lua("group:SetSize(0); group:SetSize(100)");
    Frames();
    EXPECT_EQ(Shown().size(), 12u);
}

TEST_F(CyclingTest, FailingCallbacksAndMissingPartsAreLogged) {
    auto& column = NewGroup<VerticalLayoutGroupCycle>(Axis::Vertical, 4);
    Lua(R"(group.onGetCellSize = function(index) return index == 0 and 0 / 0 or index == 1 and error("no size") or 30 end
        group.onPopulateChild = function(child, index) if index == 1 then group:SetSize(3) end error("no data") end
        group:SetSize(9))");
    Frames(2);
    EXPECT_EQ(column.GetCellRect(2), (Rect{0, -230, 30, 30})) << "those without a size are like the first child";
    for (const char* line : {"no finite size", "no size", "no data"}) EXPECT_GT(log.TakeErrors(line), 0) << line;
    EXPECT_THAT(FailureOf([&] { Lua("group.size = 4000000000"); }), testing::HasSubstr("the limit is"));

    NewView(Axis::Vertical);
    view->SetScrolls(Axis::Horizontal, true);
    content->GetSceneObject().AddComponent<GridLayoutGroupCycle>();
    Place<HorizontalLayoutGroupCycle>(*canvas, {0, 0, 10, 10}).SetSize(5);
    Frames(2);
    EXPECT_EQ(log.TakeErrors("only one scroll dimension"), 1);
    EXPECT_EQ(log.TakeErrors("should be used with ScrollRect"), 1);
}

TEST_F(CyclingTest, AReleasedViewSettlesOnceOnTheTargetThatItsSpeedWouldReach) {
    NewView(Axis::Horizontal);
    content->SetSize({2000, 300});
    content->GetSceneObject().AddComponent<RowLayout>();
    for (int i = 0; i < 20; ++i) NewRectangle("Card", content.Get(), {100, 100});
    ScrollRectSnap& snap = AddSnap();

    hand.Drag(Middle, Middle - Vector2(130, 0));
    Seconds(1);
    EXPECT_NEAR(Position().x, -100, 0.1);
    hand.Fling(Middle, Middle - Vector2(130, 0), 3);
    Seconds(1);
    EXPECT_LT(Position().x, -350);
    EXPECT_NEAR(std::remainder(Position().x, 100.0f), 0, 0.1);
    EXPECT_EQ(TakeCount("ends"), 2);

    Lua("snap:SnapTo(19, 1)");
    Frames(5);
    hand.Press(Middle);
    EXPECT_EQ(TakeCount("ends"), 1) << "a press stops it";
    hand.Release();
    Lua("snap:SnapTo(19); view.sceneObject:SetActive(false); view.sceneObject:SetActive(true)");
    Seconds(1);
    EXPECT_NEAR(Position().x, -1700, 0.1) << "as far as the content reaches";
    hand.Drag(Middle, Middle + Vector2(170, 0));
    Seconds(1);
    EXPECT_NEAR(Position().x, -1500, 0.1);

    snap.SnapTo(*Shown()[5], {0.25f, 0});
    Seconds(1);
    EXPECT_NEAR(Position().x, -450, 0.1);
}

TEST_F(CyclingTest, SnapsReachTheCellsAndTheEndsOfACyclingGroup) {
    auto& column = NewGroup<VerticalLayoutGroupCycle>(Axis::Vertical, 5);
    column.SetReversed(true);
    column.SetSize(50);
    AddSnap();
    const std::pair<const char*, float> cases[] = {
        {"ResetToStart()", 4700}, {"SnapTo(30, 0.2, 'OutBack')", 1800}, {"SnapTo(50)", 1800}, {"SnapToEnd()", 0}};
    for (const auto& [call, y] : cases) {
        Lua(fmt::format("snap:{}", call));
        Seconds(0.5);
        EXPECT_NEAR(Position().y, y, 0.1) << call;
        EXPECT_EQ(TakeCount("ends"), 1) << call;
    }

    Lua(R"(snap.onEndSnap = snap.onEndSnap
        assert(snap.autoSnap); snap:SnapTo(3); assert(not snap.autoSnap))");
    Seconds(0.5);
    Lua("assert(snap.autoSnap); snap.onEndSnap = nil; snap:SnapTo(9); snap.autoSnap = false");
    Seconds(0.5);
    EXPECT_EQ(TakeCount("ends"), 1);
    EXPECT_FALSE(Lua("return snap.autoSnap").To<bool>()) << "the end of the pause does not undo a script's choice";
}

} // namespace
} // namespace Test
