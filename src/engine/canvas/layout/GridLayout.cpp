/*
 * Lays children out in cells of one size, line after line along the start axis. `Measure` gathers
 * the children in its horizontal pass and reports the lengths; `Arrange` then counts columns and
 * rows anew from the room there is and places each child by its index. The horizontal measuring
 * must therefore come first, as everything else reads the list it fills.
 */
#include "engine/canvas/layout/GridLayout.h"

#include "engine/base/types/Type.h"

namespace Engine {
namespace {

/// So that a cell which fits exactly is not lost to rounding.
constexpr float FitTolerance = 0.001f;

} // namespace

ENGINE_REGISTER(GridLayout);
ENGINE_REGISTER_ENUM(GridLayout::Corner, TopLeft, TopRight, BottomLeft, BottomRight);
ENGINE_REGISTER_ENUM(GridLayout::Constraint, Flexible, FixedColumns, FixedRows);

void GridLayout::Describe(Type<GridLayout>& type) {
    type.Base<LayoutGroup>()
        .Field("cellSize", &GridLayout::m_cellSize, &GridLayout::SetCellSize)
        .Field("spacing", &GridLayout::m_spacing, &GridLayout::SetSpacing)
        .Field("startCorner", &GridLayout::m_startCorner, &GridLayout::SetStartCorner)
        .Field("startAxis", &GridLayout::m_startAxis, &GridLayout::SetStartAxis)
        .Field("constraint", &GridLayout::m_constraint, &GridLayout::SetConstraint)
        .Field("constraintCount", &GridLayout::m_constraintCount, &GridLayout::SetConstraintCount);
}

// The far end is the right or the bottom, since vertical offsets count from the top.
bool GridLayout::StartsAtFarEnd(Axis axis) const {
    return m_startCorner == Corner::BottomRight ||
           m_startCorner == (axis == Axis::Vertical ? Corner::BottomLeft : Corner::TopRight);
}

void GridLayout::Measure(Axis axis) {
    if (axis == Axis::Horizontal) CollectChildren();
    const float padding = GetPadding().Total(axis);
    // A fixed count is measured in full, even with fewer children. Otherwise the count may hang on
    // the present extent of the start axis.
    const float length = padding + BlockLength(axis, FixedCount(axis).value_or(CountAlong(axis)));
    if (m_constraint != Constraint::Flexible || axis != m_startAxis) return Report(axis, {length, length});

    // Its lines may be of any length, so it would like to be square.
    const int square = ToInt(std::ceil(std::sqrt(static_cast<float>(m_children.size()))));
    Report(axis, {padding + BlockLength(axis, 1), padding + BlockLength(axis, square)});
}

void GridLayout::Arrange(Axis axis) {
    // The number of columns may hang on the height, so the horizontal pass can only give the children their width.
    const int columns = CountAlong(Axis::Horizontal);
    const int rows = CountAlong(Axis::Vertical);
    const Vector2 block(StartOffset(Axis::Horizontal, BlockLength(Axis::Horizontal, columns)),
                        StartOffset(Axis::Vertical, BlockLength(Axis::Vertical, rows)));
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        RectangleTransform* child = m_children[i].Get();
        // A child that is gone still uses up its index, so its cell stays empty and the others
        // keep their places.
        if (!child) continue;
        const Vector2 start = block + CellOffset(static_cast<int>(i), columns, rows);
        // Repeated in the vertical pass, because the number of columns, and with it `start.x`, may
        // have changed since.
        PlaceChild(*child, Axis::Horizontal, start.x, m_cellSize.x);
        if (axis == Axis::Vertical) PlaceChild(*child, Axis::Vertical, start.y, m_cellSize.y);
    }
}

std::optional<int> GridLayout::FixedCount(Axis axis) const {
    if (m_constraint != (axis == Axis::Vertical ? Constraint::FixedRows : Constraint::FixedColumns)) return {};
    return ConstraintCount();
}

int GridLayout::FittingCount(Axis axis) const {
    const float pitch = Along(m_cellSize + m_spacing, axis);
    // Cells that take no room fit without limit; this also avoids dividing by zero.
    if (pitch <= 0) return std::numeric_limits<int>::max();
    // The last cell needs no spacing after it, so one is added to the room: cells of 100 with a
    // spacing of 10 fit three times into 320, as 330 / 110 is 3.
    const float room = Extent(axis) - GetPadding().Total(axis) + Along(m_spacing, axis) + FitTolerance;
    return std::max(ToInt(std::floor(room / pitch)), 1);
}

float GridLayout::BlockLength(Axis axis, int count) const {
    // Three cells of 100 with a spacing of 10 take 320. No cells take 0, not a negative spacing.
    return count <= 0 ? 0 : Along(m_cellSize + m_spacing, axis) * static_cast<float>(count) - Along(m_spacing, axis);
}

// With three columns filled row by row, index 3 is column 0 of row 1; starting at the top right
// mirrors it to column 2.
Vector2 GridLayout::CellOffset(int index, int columns, int rows) const {
    const bool byColumns = m_startAxis == Axis::Vertical;
    const int perLine = std::max(byColumns ? rows : columns, 1);
    int column = index % perLine;
    int row = index / perLine;
    if (byColumns) std::swap(column, row);
    if (StartsAtFarEnd(Axis::Horizontal)) column = columns - 1 - column;
    if (StartsAtFarEnd(Axis::Vertical)) row = rows - 1 - row;
    return (m_cellSize + m_spacing) * Vector2(column, row);
}

int GridLayout::CountAlong(Axis axis) const {
    const int cells = static_cast<int>(m_children.size());
    if (const auto fixed = FixedCount(axis)) return std::min(*fixed, cells);
    if (const auto fixed = FixedCount(Across(axis))) return LinesFor(cells, *fixed);
    // Without a fixed count, the start axis takes as many cells as fit, but no more than there
    // are, and the other axis gets the lines that this makes necessary.
    return axis == m_startAxis ? std::min(FittingCount(axis), cells) : LinesFor(cells, FittingCount(m_startAxis));
}

} // namespace Engine
