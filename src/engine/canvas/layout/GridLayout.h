#pragma once

#include "engine/canvas/layout/LayoutGroup.h"

namespace Engine {

/// Places the children in cells of one size.
class GridLayout : public LayoutGroup {
public:
    enum class Corner { TopLeft, TopRight, BottomLeft, BottomRight };

    /// `Flexible` takes as many cells to a line as fit.
    enum class Constraint { Flexible, FixedColumns, FixedRows };

    Vector2 CellSize() const { return m_cellSize; }
    void SetCellSize(Vector2 size) { SetLayoutField(m_cellSize, size); }
    Vector2 Spacing() const { return m_spacing; }
    void SetSpacing(Vector2 spacing) { SetLayoutField(m_spacing, spacing); }

    /// Where the first cell lies.
    Corner StartCorner() const { return m_startCorner; }
    void SetStartCorner(Corner corner) { SetLayoutField(m_startCorner, corner); }

    /// Whether the first cell lies at the right, or at the bottom.
    bool StartsAtFarEnd(Axis axis) const;

    /// Horizontal fills a row before it begins the next, vertical a column.
    Axis StartAxis() const { return m_startAxis; }
    void SetStartAxis(Axis axis) { SetLayoutField(m_startAxis, axis); }

    Constraint GetConstraint() const { return m_constraint; }
    void SetConstraint(Constraint constraint) { SetLayoutField(m_constraint, constraint); }

    /// At least 1.
    int ConstraintCount() const { return std::max(m_constraintCount, 1); }
    void SetConstraintCount(int count) { SetLayoutField(m_constraintCount, count); }

    void Measure(Axis axis) override;
    void Arrange(Axis axis) override;

    static void Describe(Type<GridLayout>& type);

protected:
    /// The count along `axis` that the constraint fixes, if it fixes that one.
    std::optional<int> FixedCount(Axis axis) const;

    /// How many cells the group's present size has room for, and at least one.
    int FittingCount(Axis axis) const;

    /// The length of `count` cells with the spacing between them, without padding.
    float BlockLength(Axis axis, int count) const;

    /// The top left corner of a cell in a block of that many columns and rows, from the block's own.
    Vector2 CellOffset(int index, int columns, int rows) const;

    /// How many lines `cells` make at `perLine` to each.
    static int LinesFor(int cells, int perLine) { return cells <= 0 ? 0 : (cells - 1) / perLine + 1; }

private:
    int CountAlong(Axis axis) const;

    Vector2 m_cellSize{100};
    Vector2 m_spacing{};
    Corner m_startCorner = Corner::TopLeft;
    Axis m_startAxis = Axis::Horizontal;
    Constraint m_constraint = Constraint::Flexible;
    int m_constraintCount = 2;
};

} // namespace Engine
