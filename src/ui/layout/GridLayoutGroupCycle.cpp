/*
 * Finds by arithmetic where the cells of a grid lie, and moves a few children over them as the
 * view scrolls. The horizontal pass of `Measure` collects the children for the ring, and that of
 * `Arrange` gives them their anchors and size. The vertical pass of `Arrange` stores the counts
 * and the start offset, then places the children. Scrolling reuses those stored values through
 * `UpdateChildrenPositions`, without a new layout.
 */
#include "ui/layout/GridLayoutGroupCycle.h"

namespace VEXA::UI {

using namespace Engine;

ENGINE_REGISTER(GridLayoutGroupCycle);

void GridLayoutGroupCycle::Describe(Type<GridLayoutGroupCycle>& type) {
    DescribeCycle(type);
}

std::optional<Rect> GridLayoutGroupCycle::GetCellRect(unsigned index) const {
    if (std::cmp_greater_equal(index, m_laidOutCells)) return std::nullopt;
    const Vector2 corner = CellPosition(static_cast<int>(index));
    // Cell corners are measured downwards and a `Rect` starts at its lower edge: a corner at 110
    // with a height of 100 gives y = -210.
    return Rect{corner.x, -corner.y - CellSize().y, CellSize().x, CellSize().y};
}

void GridLayoutGroupCycle::OnScrolling(Vector2 normalizedPosition) {
    const bool beginsAtOne =
        ScrollAxis() == Axis::Horizontal ? StartsAtFarEnd(Axis::Horizontal) : !StartsAtFarEnd(Axis::Vertical);
    m_NormalizedPosition = beginsAtOne ? 1.0f - normalizedPosition : normalizedPosition;
    // Once the cell count has changed, the stored geometry is out of date. The position is then
    // just kept, and the next layout places the children by it.
    if (IsActiveAndEnabled() && m_laidOutCells == CellCount()) UpdateChildrenPositions(true);
}

void GridLayoutGroupCycle::Measure(Axis axis) {
    if (axis == Axis::Horizontal) {
        FitAlong(ScrollAxis());
        CollectRing();
    }
    const int perLine = FixedCount(Across(axis)).value_or(FittingCount(Across(axis)));
    const int count = FixedCount(axis).value_or(LinesFor(CellCount(), perLine));
    const float length = GetPadding().Total(axis) + (count > 0 ? BlockLength(axis, count) : -Along(Spacing(), axis));
    Report(axis, {length, length});
}

void GridLayoutGroupCycle::Arrange(Axis axis) {
    if (axis == Axis::Vertical) {
        CalculateCellPositions();
        return UpdateChildrenPositions(false);
    }
    for (std::size_t i = 0; i < m_children.size(); ++i)
        if (RectangleTransform* child = m_children[i].Get()) {
            child->SetAnchors({0, 1}, {0, 1});
            child->SetSizeDelta(CellSize());
        }
}

void GridLayoutGroupCycle::OnCreate() {
    BeginCycling(ClassName);
    ScrollView* view = ScrollRect();
    // Exactly one scrolling axis passes. Otherwise the view scrolls vertically until a layout sets
    // the axis that the start axis asks for.
    if (!view || view->Scrolls(Axis::Horizontal) != view->Scrolls(Axis::Vertical)) return;
    Debug::LogTool::LogError(
        "Layout", "ScrollRect should have only one scroll dimension enabled while used with GridLayoutGroupCycle.");
    view->ScrollOnly(Axis::Vertical);
}

int GridLayoutGroupCycle::CountToPlace(Axis axis) const {
    if (const auto fixed = FixedCount(axis)) return *fixed;
    // At least one, since `CalculateCellPositions` may hand this to `LinesFor` as the length of a
    // line, even for an empty grid.
    if (const auto fixed = FixedCount(Across(axis))) return std::max(LinesFor(CellCount(), *fixed), 1);
    return FittingCount(axis);
}

void GridLayoutGroupCycle::CalculateCellPositions() {
    m_laidOutCells = CellCount();
    const int perLine = CountToPlace(StartAxis());
    const int lines = std::min(CountToPlace(ScrollAxis()), LinesFor(m_laidOutCells, perLine));
    const bool byRows = StartAxis() == Axis::Horizontal;
    m_actualCellCountX = byRows ? perLine : lines;
    m_actualCellCountY = byRows ? lines : perLine;
    m_startOffset = {StartOffset(Axis::Horizontal, BlockLength(Axis::Horizontal, m_actualCellCountX)),
                     StartOffset(Axis::Vertical, BlockLength(Axis::Vertical, m_actualCellCountY))};
}

Vector2 GridLayoutGroupCycle::CellPosition(int index) const {
    return m_startOffset + CellOffset(index, m_actualCellCountX, m_actualCellCountY);
}

void GridLayoutGroupCycle::UpdateChildrenPositions(bool cycling) {
    const Axis axis = ScrollAxis();
    if (ScrollView* view = ScrollRect()) view->ScrollOnly(axis);
    const float passed = Scrollable(axis) * Along(m_NormalizedPosition, axis) - Along(m_startOffset, axis);
    const int perLine = std::max(axis == Axis::Vertical ? m_actualCellCountX : m_actualCellCountY, 1);
    const int line = passed > 0 ? ToInt(passed / Along(CellSize() + Spacing(), axis)) : 0;

    m_ring.MoveTo(Clamp(line, 0, m_laidOutCells / perLine) * perLine, m_laidOutCells, cycling,
                  [this](RectangleTransform& child, int index) {
                      const Vector2 corner = CellPosition(index);
                      for (const Axis on : BothAxes) PlaceChild(child, on, Along(corner, on), Along(CellSize(), on));
                  });
}

} // namespace VEXA::UI
