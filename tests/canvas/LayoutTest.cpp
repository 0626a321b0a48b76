/*
 * Checks how rectangles follow their parents and how layout groups size and place their children,
 * with no drawing. The rectangle tests read positions right after each change, while the layout
 * tests change something, flush the pending layout and then read the result. CellsOf turns bounds
 * into top-left coordinates for the groups, and two small components record when the hooks and
 * layout passes run.
 */
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/Resources.h"
#include "engine/canvas/layout/ContentFitter.h"
#include "engine/canvas/layout/GridLayout.h"
#include "engine/canvas/layout/LayoutHint.h"
#include "engine/canvas/layout/LineLayout.h"
#include "support/CanvasSupport.h"
#include "support/EngineTest.h"

namespace Test {
namespace {

using namespace Engine;
using testing::ElementsAre;
using testing::HasSubstr;

/// The children's rectangles as a group sees them: from its top left corner, with y downwards.
std::vector<Rect> CellsOf(const RectangleTransform& group) {
    std::vector<Rect> cells;
    for (Transform* child : group.Children()) {
        const Rect bounds = RectangleTransform::From(child)->BoundsIn(&group);
        // Bounds have y upwards, so the distance between the two tops becomes the new y. In a
        // group whose top is at 25, a child whose top is at -9 gets 34.
        cells.push_back(
            {bounds.x - group.GetRect().x, group.GetRect().Max().y - bounds.Max().y, bounds.width, bounds.height});
    }
    return cells;
}

class Listener final : public Component {
public:
    std::function<void()> onRectChanged;

private:
    // Calling an empty std::function throws, so a test must set the hook before the rectangle
    // first changes.
    void OnRectChanged() override { onRectChanged(); }
};

// Writes its name, the pass and the axis for each call: '?' for measuring and '=' for arranging,
// so "b?x" means that b measured its width. The trace has to be set before the first pass, as Note
// writes through it unchecked.
class Probe final : public CanvasComponent, public LayoutElement, public LayoutController {
public:
    std::string* trace = nullptr;

private:
    void Note(char pass, Axis axis) { *trace += fmt::format("{}{}{} ", Name(), pass, "xy"[axis == Axis::Vertical]); }
    void Measure(Axis axis) override { Note('?', axis); }
    void Arrange(Axis axis) override { Note('=', axis); }
    LayoutSizes Sizes(Axis) const override { return {}; }
    bool IsGroup() const override { return true; }
};

using RectangleTest = EngineTest;
using LayoutTest = EngineTest;

// The bar stretches along the panel's top edge. In the 200 by 100 panel its top left corner is at
// -100 + 10 and 50 - 5, and its width is 200 - 20 = 180. At 400 by 200 the same offsets give -190,
// 95 and 380.
TEST_F(RectangleTest, FollowsItsParentThroughAnchorsAndKeepsBothPositionsInStep) {
    Author("Resources/Panel.json", R"({"components": [{"$type": "Engine.RectangleTransform", "sizeDelta": [200, 100]}],
        "children": [{"name": "Bar", "components": [{"$type": "Engine.RectangleTransform", "anchorMin": [0, 1],
            "anchorMax": [1, 1], "pivot": [0, 1], "anchoredPosition": [10, -5], "sizeDelta": [-20, 30]}]}]})");
    Start();
    auto& panel = RectangleTransform::Of(Resources::Load<ObjectTemplate>("Panel")->Instantiate());
    auto& bar = *RectangleTransform::From(panel.Find("Bar"));
    EXPECT_EQ(bar.BoundsIn(&panel), (Rect{-90, 15, 180, 30}));

    panel.SetSize({400, 200});
    EXPECT_EQ(bar.BoundsIn(&panel), (Rect{-190, 65, 380, 30}));
    bar.SetLocalPosition({0, 0, 3});
    // The anchor point is the panel's top left corner at -200, 100, so a bar at the panel's centre
    // is 200, -100 away from it.
    EXPECT_EQ(bar.AnchoredPosition(), Vector2(200, -100));
    bar.SetOffsets({1, -12}, {-3, -2});
    EXPECT_EQ(bar.BoundsIn(&panel), (Rect{-199, 88, 396, 10}));
    bar.PlaceFromEdge(RectangleTransform::Edge::Right, 8, 50);
    // The right edge sits 8 inside 200, at 192, and a width of 50 starts at 142. The vertical
    // placement and the depth set earlier stay as they were.
    EXPECT_EQ(bar.BoundsIn(&panel), (Rect{142, 88, 50, 10}));
    EXPECT_EQ(bar.LocalPosition().z, 3);

    EXPECT_THAT(FailureOf([&] { bar.SetSize({NAN, 1}); }), HasSubstr("'Bar' cannot take"));
    // The refused size must leave the old one whole, including the axis whose new value was valid.
    EXPECT_EQ(bar.Size(), Vector2(50, 10));
}

TEST_F(RectangleTest, AnnouncesAChangeOnceTheWholeSubtreeHasItAndSurvivesTheHook) {
    auto& parent = NewRectangle("Parent", nullptr, {100, 100});
    auto& child = NewRectangle("Child", &parent);
    child.FillParent();
    std::vector<float> seen;
    parent.GetSceneObject().AddComponent<Listener>().onRectChanged = [&] { seen.push_back(child.Size().x); };
    auto& listener = child.GetSceneObject().AddComponent<Listener>();
    // The minus sign tells the child's entries from the parent's in the shared list.
    listener.onRectChanged = [&] { seen.push_back(-child.Size().x); };

    parent.SetAnchoredPosition({5, 5});
    parent.SetSize({50, 50});
    child.SetParent(&NewRectangle("Other", nullptr, {70, 70}), false);
    // The move adds nothing, as no size changed. On the resize the parent's hook comes first and
    // already reads 50 from the child, so the new sizes were in place before any hook ran.
    EXPECT_THAT(seen, ElementsAre(50, -50, -70));

    // The child destroys its new parent, and itself with it, from inside its own SetParent, which
    // has to cope with that.
    listener.onRectChanged = [&] { parent.DestroyNow(); };
    child.SetParent(&parent, false);
    EXPECT_FALSE(child.IsAlive());
}

TEST_F(LayoutTest, RunsFourPassesOncePerFlushAndAnImmediateRebuildLeavesItPending) {
    std::string trace;
    auto& outer = NewRectangle("A");
    auto& inner = NewRectangle("b", &outer);
    for (auto* rectangle : {&outer, &inner}) rectangle->GetSceneObject().AddComponent<Probe>().trace = &trace;
    // Children are measured before their parents and arranged after them. The whole x axis comes
    // first, so that heights can depend on the widths just given.
    const std::string passes = "b?x A?x A=x b=x b?y A?y A=y b=y ";

    Layout::MarkDirty(inner);
    Layout::RebuildNow(outer);
    EXPECT_EQ(trace, passes);
    Layout::Flush();
    Layout::Flush();
    // Marking the inner group brings in the outer one too. RebuildNow does not use up the mark, so
    // the first flush runs the passes again and the second finds nothing to do.
    EXPECT_EQ(trace, passes + passes);
}

// Padding and spacing take 40 of the width. At 50 the cells stay at their minimum of 20 and
// overflow; at 120 the 80 left lies between minimum and preferred and gives 40 each; at 160 both
// reach 60. At 200 the spare 40 is split 1 to 3, giving 70 and 90.
TEST_F(LayoutTest, ARowGivesMinimumThenPreferredThenFlexibleSizes) {
    auto& group = NewRectangle("Row");
    auto& row = group.GetSceneObject().AddComponent<RowLayout>();
    row.SetPadding({10, 10, 4, 6});
    row.SetSpacing(20);
    for (const Axis axis : BothAxes) row.SetControlsSize(axis, true);
    row.SetChildAlignment(Alignment::Bottom);
    for (const float weight : {1, 3}) {
        auto& hint = NewRectangle("Cell", &group).GetSceneObject().AddComponent<LayoutHint>();
        hint.SetMinSize({20, -1});
        hint.SetPreferredSize({60, 10 * weight});
        hint.SetFlexibleSize({weight, -1});
    }

    const std::tuple<float, float, float> cases[] = {{50, 20, 20}, {120, 40, 40}, {160, 60, 60}, {200, 70, 90}};
    for (const auto& [width, first, second] : cases) {
        group.SetSize({width, 50});
        Layout::Flush();
        // Both cells end at 44, above the bottom padding of 6, so heights of 10 and 30 start at 34
        // and 14.
        EXPECT_THAT(CellsOf(group), ElementsAre(Rect{10, 34, first, 10}, Rect{30 + first, 14, second, 30})) << width;
    }
}

// The height is the sum of the children that count plus 5 between neighbours: 10 + 20 + 40 + 10 =
// 80 at first. An inactive child gives up its gap as well, 40 + 30 + 5 = 75, and an empty column
// has no height.
TEST_F(LayoutTest, AFittedColumnFollowsWhatHappensToItsChildren) {
    auto& group = NewRectangle("Column", nullptr, {100, 0});
    group.GetSceneObject().AddComponent<ColumnLayout>().SetSpacing(5);
    group.GetSceneObject().AddComponent<ContentFitter>().SetFit(Axis::Vertical, ContentFitter::Fit::Preferred);
    auto& a = NewRectangle("A", &group, {10, 10});
    auto& b = NewRectangle("B", &group, {10, 20});
    auto& c = NewRectangle("C", &group, {10, 40});
    // The comma flushes the layout before the size is read; without that the height would be the
    // one from before the change.
    const auto height = [&] { return Layout::Flush(), group.Size().y; };

    EXPECT_EQ(height(), 80);
    c.SetAsFirstSibling();
    b.SetSize({10, 30});
    EXPECT_EQ(height(), 90);
    EXPECT_THAT(CellsOf(group), ElementsAre(Rect{0, 0, 10, 40}, Rect{0, 45, 10, 10}, Rect{0, 60, 10, 30}));
    a.GetSceneObject().SetActive(false);
    EXPECT_EQ(height(), 75);
    b.GetSceneObject().AddComponent<LayoutHint>().SetIgnoresLayout(true);
    EXPECT_EQ(height(), 40);
    c.DestroyNow();
    EXPECT_EQ(height(), 0);
}

TEST_F(LayoutTest, AGridFillsFromItsCornerAlongItsAxis) {
    using enum GridLayout::Corner;
    using enum GridLayout::Constraint;
    // The width fits three cells of 10 with two gaps of 2, and the height fits two rows.
    auto& group = NewRectangle("Grid", nullptr, {34, 22});
    auto& grid = group.GetSceneObject().AddComponent<GridLayout>();
    grid.SetCellSize({10, 10});
    grid.SetSpacing({2, 2});
    for (int i = 0; i < 5; ++i) NewRectangle("Cell", &group);

    // The second cell shows the direction of filling and the fifth where the line wraps. From the
    // bottom right the first cell is at 24, 12, the second at 12, 12 and the fifth in the row
    // above at 12, 0. Two fixed columns need three rows for five cells, 3 * 10 + 2 * 2 = 34, which
    // is more than the group's own height.
    const std::tuple<GridLayout::Corner, Axis, GridLayout::Constraint, Vector2, Vector2, float> cases[] = {
        {TopLeft, Axis::Horizontal, Flexible, {12, 0}, {12, 12}, 22},
        {BottomRight, Axis::Horizontal, Flexible, {12, 12}, {12, 0}, 22},
        {TopLeft, Axis::Vertical, FixedRows, {0, 12}, {24, 0}, 22},
        {TopRight, Axis::Horizontal, FixedColumns, {0, 0}, {12, 24}, 34},
    };
    for (const auto& [corner, axis, constraint, second, last, height] : cases) {
        grid.SetStartCorner(corner);
        grid.SetStartAxis(axis);
        grid.SetConstraint(constraint);
        Layout::Flush();
        EXPECT_EQ(CellsOf(group)[1], (Rect{second.x, second.y, 10, 10}));
        EXPECT_EQ(CellsOf(group)[4].Min(), last);
        EXPECT_EQ(Layout::SizesOf(group, Axis::Vertical).preferred, height);
    }
}

} // namespace
} // namespace Test
