/*
 * Lays out a row or column whose cells may differ in size, and moves a few children over them.
 * `Measure` fills a table with the sizes of the cells, from the callback or the first child, and
 * `Arrange` has starts and lengths worked out from them. A search in that table finds the first
 * visible cell, from which the ring hands out cells. Scrolling repeats just the search and the
 * placing, so it depends on the table of the last layout.
 */
#include "ui/layout/HorizontalOrVerticalLayoutGroupCycle.h"

#include "engine/script/LuaReferences.h"

namespace VEXA::UI {

using namespace Engine;

ENGINE_REGISTER(HorizontalOrVerticalLayoutGroupCycle);
ENGINE_REGISTER(HorizontalLayoutGroupCycle);
ENGINE_REGISTER(VerticalLayoutGroupCycle);

void HorizontalOrVerticalLayoutGroupCycle::Describe(Type<HorizontalOrVerticalLayoutGroupCycle>& type) {
    using Self = HorizontalOrVerticalLayoutGroupCycle;
    DescribeCycle(type)
        .PrivateField("m_Reversed", &Self::m_Reversed)
        .Property("reversed", &Self::IsReversed, &Self::SetReversed)
        .Property("onGetCellSize", &Self::onGetCellSize);
}

void HorizontalLayoutGroupCycle::Describe(Type<HorizontalLayoutGroupCycle>& type) {
    type.Base<HorizontalOrVerticalLayoutGroupCycle>();
}

void VerticalLayoutGroupCycle::Describe(Type<VerticalLayoutGroupCycle>& type) {
    type.Base<HorizontalOrVerticalLayoutGroupCycle>();
}

std::optional<Rect> HorizontalOrVerticalLayoutGroupCycle::GetCellRect(unsigned index) const {
    if (std::cmp_greater_equal(index, MeasuredCells())) return std::nullopt;
    const Cell& x = m_CellInfoMap[0][index];
    const Cell& y = m_CellInfoMap[1][index];
    return Rect{x.start, -y.start - y.length, x.length, y.length};
}

void HorizontalOrVerticalLayoutGroupCycle::OnScrolling(Vector2 normalizedPosition) {
    // A vertical position counts from the bottom but the cells from the top, so 0.75 becomes 0.25.
    // `FirstVisibleIndex` reads the main axis alone.
    m_NormalizedPosition = MainAxis() == Axis::Vertical ? 1.0f - normalizedPosition : normalizedPosition;
    if (IsActiveAndEnabled() && MeasuredCells() == CellCount()) MoveRing(true);
}

void HorizontalOrVerticalLayoutGroupCycle::Measure(Axis axis) {
    if (axis == Axis::Horizontal) {
        CollectRing();
        for (std::vector<Cell>& cells : m_CellInfoMap) cells.resize(CellCount());
    }
    const bool hasChild = !m_children.empty() && m_children.front();
    const Cell usual = hasChild ? CellFor(*m_children.front(), axis) : Cell{{0, 0, 0}};
    // The callback may give the group another size.
    for (int i = 0; i < MeasuredCells(); ++i) {
        const Cell asked = onGetCellSize ? AskCell(i, axis).value_or(usual) : usual;
        // A callback that calls `SetSize` runs a nested layout, which may have shrunk the table
        // during `AskCell`. The index is therefore tested again before the write.
        if (i >= MeasuredCells()) break;
        CellsOn(axis)[i].sizes = asked.sizes;
        CellsOn(axis)[i].scale = asked.scale;
    }

    // Every cell brings a spacing, and a group with children takes one back.
    const LayoutSizes total = TotalOf(CellsOn(axis), axis);
    // With a spacing of 10, cells and a child add 0, cells without a child add 10, and a child
    // without cells takes 10 away.
    const float spare = axis == MainAxis() ? Spacing() * static_cast<float>((MeasuredCells() > 0) - hasChild) : 0;
    Report(axis, {total.min + spare, total.preferred + spare, total.flexible});
}

void HorizontalOrVerticalLayoutGroupCycle::Arrange(Axis axis) {
    ArrangeCells(CellsOn(axis), axis, m_Reversed);
    // A row hands out its cells here in the horizontal pass, and `PlaceAll` adds their vertical
    // places in the next. In a column, `PlaceAll` comes first and works with the cells that the
    // children had before.
    if (axis == MainAxis()) return MoveRing(false);
    m_ring.PlaceAll(MeasuredCells(), [this, axis](RectangleTransform& child, int index) { Place(child, index, axis); });
}

void HorizontalOrVerticalLayoutGroupCycle::OnFirstFrame() {
    if (ScrollView* view = ScrollRect()) view->ScrollOnly(MainAxis());
    FitAlong(MainAxis());
}

void HorizontalOrVerticalLayoutGroupCycle::OnDestroy() {
    onGetCellSize = nullptr;
    LayoutGroupCycle::OnDestroy();
}

auto HorizontalOrVerticalLayoutGroupCycle::AskCell(int index, Axis axis) -> std::optional<Cell> {
    const int number = static_cast<int>(axis);
    Cell cell{{0, 0, 0}};
    auto& [min, preferred, flexible] = cell.sizes;
    try {
        if (auto* script = dynamic_cast<Engine::Lua::ScriptFunction*>(onGetCellSize.GetBody().get())) {
            std::array<Value, 4> results;
            script->Invoke(Detail::ArgumentPack<4>(index, number, ControlsSize(axis), Expands(axis)), results);
            min = results[0].Or(0.0f);
            preferred = results[1].Or(min);
            flexible = results[2].Or(0.0f);
            cell.scale = results[3].Or(1.0f);
        } else {
            onGetCellSize(index, number, ControlsSize(axis), Expands(axis), min, preferred, flexible, cell.scale);
        }
        // A single NaN or infinity makes the sum non-finite, so one test covers the four values.
        // The throw lands in the handler below, and `Measure` falls back on the usual cell.
        if (!std::isfinite(min + preferred + flexible + cell.scale)) throw Error("cell {} has no finite size", index);
        return cell;
    } catch (const std::exception& failure) {
        Debug::LogTool::LogError("Layout", failure);
        return std::nullopt;
    }
}

// The last cell that has reached the edge of the viewport at which the line begins.
int HorizontalOrVerticalLayoutGroupCycle::FirstVisibleIndex() {
    const Axis axis = MainAxis();
    const float scrolled = Along(m_NormalizedPosition, axis);
    // With an extent of 1000, 600 to scroll and a position of 0.25, the edge is at 150. Reversed,
    // it is 1000 - 600 * 0.75 = 550, the far edge of a viewport of 400, because the first cells
    // then lie at that end.
    const float edge = m_Reversed ? Extent(axis) - Scrollable(axis) * (1 - scrolled) : Scrollable(axis) * scrolled;
    // The binary search relies on starts that rise with the index or, when reversed, on far ends
    // that fall with it.
    const auto beyond = std::ranges::partition_point(CellsOn(axis), [&](const Cell& cell) {
        return m_Reversed ? cell.start + cell.length >= edge : cell.start <= edge;
    });
    // The search gives the first cell past the edge, so the wanted one is the cell before. Starts
    // 0, 50, 100 and 150 with the edge at 120 give 3 - 1 = 2; an empty table gives 0.
    return std::max(static_cast<int>(beyond - CellsOn(axis).begin()) - 1, 0);
}

void HorizontalOrVerticalLayoutGroupCycle::Place(RectangleTransform& child, int index, Axis axis) {
    // Passes a copy of the cell, so that no reference into the table is held while the child is
    // placed.
    if (index < MeasuredCells()) PlaceInCell(child, axis, Cell(CellsOn(axis)[index]));
}

// A column learns which cells it shows only after the horizontal pass, so it always places on both axes.
void HorizontalOrVerticalLayoutGroupCycle::MoveRing(bool cycling) {
    const bool knowsHeights = cycling || MainAxis() == Axis::Vertical;
    m_ring.MoveTo(FirstVisibleIndex(), MeasuredCells(), cycling,
                  [this, knowsHeights](RectangleTransform& child, int index) {
                      Place(child, index, Axis::Horizontal);
                      if (knowsHeights) Place(child, index, Axis::Vertical);
                  });
}

} // namespace VEXA::UI
