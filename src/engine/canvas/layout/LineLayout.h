#pragma once

#include "engine/canvas/layout/LayoutGroup.h"

namespace Engine {

/// Places the children one after another. Each gets its minimum size, then its preferred size as far as there is
/// room, and then a share of the rest by its flexible size.
class LineLayout : public LayoutGroup {
public:
    /// The direction of the line.
    Axis MainAxis() const { return m_mainAxis; }

    float Spacing() const { return m_spacing; }
    void SetSpacing(float spacing) { SetLayoutField(m_spacing, spacing); }

    /// The children are sized by what they ask for; otherwise they keep their size delta.
    bool ControlsSize(Axis axis) const { return axis == Axis::Vertical ? m_controlHeight : m_controlWidth; }
    void SetControlsSize(Axis axis, bool controls);

    /// Every child counts as flexible.
    bool Expands(Axis axis) const { return axis == Axis::Vertical ? m_expandHeight : m_expandWidth; }
    void SetExpands(Axis axis, bool expands);

    /// A child takes up its size times its local scale.
    bool UsesScale(Axis axis) const { return axis == Axis::Vertical ? m_scaleHeight : m_scaleWidth; }
    void SetUsesScale(Axis axis, bool uses);

    void Measure(Axis axis) override;
    void Arrange(Axis axis) override;

    static void Describe(Type<LineLayout>& type);

protected:
    /// One place in the line, on one axis: what it asks for, unscaled, and where `ArrangeCells` puts it.
    struct Cell {
        LayoutSizes sizes;
        float scale = 1;
        float start = 0;
        float length = 0;
    };

    explicit LineLayout(Axis mainAxis) : m_mainAxis(mainAxis) {}

    /// What `child` asks for under the group's settings.
    Cell CellFor(const RectangleTransform& child, Axis axis) const;

    /// The sizes of the whole line, with padding and spacing.
    LayoutSizes TotalOf(std::span<const Cell> cells, Axis axis) const;

    /// Sets the start and the length of each cell from the group's size and its reported sizes.
    void ArrangeCells(std::span<Cell> cells, Axis axis, bool reversed = false) const;

    void PlaceInCell(RectangleTransform& child, Axis axis, const Cell& cell) const;

private:
    float ScaleOf(const Cell& cell, Axis axis) const { return UsesScale(axis) ? cell.scale : 1; }
    void ArrangeAlong(std::span<Cell> cells, bool reversed) const;
    void ReadCells(Axis axis);

    Axis m_mainAxis;
    float m_spacing = 0;
    bool m_controlWidth = false;
    bool m_controlHeight = false;
    bool m_expandWidth = false;
    bool m_expandHeight = false;
    bool m_scaleWidth = false;
    bool m_scaleHeight = false;
    std::vector<Cell> m_childCells;
};

/// A line from left to right.
class RowLayout final : public LineLayout {
public:
    RowLayout() : LineLayout(Axis::Horizontal) {}

    static void Describe(Type<RowLayout>& type);
};

/// A line from top to bottom.
class ColumnLayout final : public LineLayout {
public:
    ColumnLayout() : LineLayout(Axis::Vertical) {}

    static void Describe(Type<ColumnLayout>& type);
};

} // namespace Engine
