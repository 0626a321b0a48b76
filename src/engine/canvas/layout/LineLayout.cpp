/*
 * Lays children out in a line by turning each into a cell that holds its wishes, scale, start and
 * length. `Measure` adds the cells up and reports the total to the parent; `Arrange` reads the
 * cells afresh, shares out the group's actual size and places the children. Arranging along the
 * main axis relies on the total last reported, so measuring must come first. Across the line each
 * cell is fitted on its own.
 */
#include "engine/canvas/layout/LineLayout.h"

#include "engine/base/types/Type.h"

namespace Engine {
namespace {

// Binds the axis at compile time, because a described field takes a setter with a single value.
template <void (LineLayout::*Set)(Axis, bool), Axis On>
void SetFlag(LineLayout& layout, bool value) {
    (layout.*Set)(On, value);
}

} // namespace

ENGINE_REGISTER(LineLayout);
ENGINE_REGISTER(RowLayout);
ENGINE_REGISTER(ColumnLayout);

void LineLayout::Describe(Type<LineLayout>& type) {
    using Self = LineLayout;
    using enum Axis;
    type.Base<LayoutGroup>()
        .Field("spacing", &Self::m_spacing, &Self::SetSpacing)
        .Field("controlWidth", &Self::m_controlWidth, &SetFlag<&Self::SetControlsSize, Horizontal>)
        .Field("controlHeight", &Self::m_controlHeight, &SetFlag<&Self::SetControlsSize, Vertical>)
        .Field("expandWidth", &Self::m_expandWidth, &SetFlag<&Self::SetExpands, Horizontal>)
        .Field("expandHeight", &Self::m_expandHeight, &SetFlag<&Self::SetExpands, Vertical>)
        .Field("scaleWidth", &Self::m_scaleWidth, &SetFlag<&Self::SetUsesScale, Horizontal>)
        .Field("scaleHeight", &Self::m_scaleHeight, &SetFlag<&Self::SetUsesScale, Vertical>);
}

void RowLayout::Describe(Type<RowLayout>& type) {
    type.Base<LineLayout>();
}

void ColumnLayout::Describe(Type<ColumnLayout>& type) {
    type.Base<LineLayout>();
}

void LineLayout::SetControlsSize(Axis axis, bool controls) {
    SetLayoutField(axis == Axis::Vertical ? m_controlHeight : m_controlWidth, controls);
}

void LineLayout::SetExpands(Axis axis, bool expands) {
    SetLayoutField(axis == Axis::Vertical ? m_expandHeight : m_expandWidth, expands);
}

void LineLayout::SetUsesScale(Axis axis, bool uses) {
    SetLayoutField(axis == Axis::Vertical ? m_scaleHeight : m_scaleWidth, uses);
}

void LineLayout::Measure(Axis axis) {
    // The horizontal pass comes first, and the vertical one goes on with the same list.
    if (axis == Axis::Horizontal) CollectChildren();
    ReadCells(axis);
    Report(axis, TotalOf(m_childCells, axis));
}

void LineLayout::Arrange(Axis axis) {
    ReadCells(axis);
    ArrangeCells(m_childCells, axis);
    // Placing a child runs hooks that may change either list or destroy a sibling, so bounds and
    // handle are checked on each turn.
    for (std::size_t i = 0; i < std::min(m_children.size(), m_childCells.size()); ++i)
        if (m_children[i]) PlaceInCell(*m_children[i], axis, m_childCells[i]);
}

LineLayout::Cell LineLayout::CellFor(const RectangleTransform& child, Axis axis) const {
    const float own = Along(child.SizeDelta(), axis);
    // An uncontrolled child asks for its present size as both minimum and preferred, so its cell
    // does not shrink below it.
    LayoutSizes sizes = ControlsSize(axis) ? Layout::SizesOf(child, axis) : LayoutSizes{own, own, 0};
    // Raises the weight to at least 1; a child that asks for 3 keeps 3.
    if (Expands(axis)) sizes.flexible = std::max(sizes.flexible, 1.0f);
    return {sizes, Along(Vector2(child.LocalScale()), axis)};
}

LayoutSizes LineLayout::TotalOf(std::span<const Cell> cells, Axis axis) const {
    const bool isMain = axis == m_mainAxis;
    // Along the line the sizes add up; across it the largest one counts.
    const auto add = [isMain](float& total, float one) { total = isMain ? total + one : std::max(total, one); };
    LayoutSizes total{0, 0, 0};
    for (const Cell& cell : cells) {
        const float scale = ScaleOf(cell, axis);
        add(total.min, cell.sizes.min * scale);
        add(total.preferred, cell.sizes.preferred * scale);
        add(total.flexible, cell.sizes.flexible * scale);
    }
    // The check for no cells matters because the unsigned `size() - 1` would wrap around.
    const float gaps = isMain && !cells.empty() ? m_spacing * static_cast<float>(cells.size() - 1) : 0;
    const float fixed = GetPadding().Total(axis) + gaps;
    // Preferred sizes of 50 and 30 with a spacing of 10 and 5 of padding at each end report 100.
    // The flexible total is a weight, not a length, and gets neither.
    return {total.min + fixed, std::max(total.min, total.preferred) + fixed, total.flexible};
}

void LineLayout::ArrangeCells(std::span<Cell> cells, Axis axis, bool reversed) const {
    if (axis == m_mainAxis) return ArrangeAlong(cells, reversed);
    const float extent = Extent(axis);
    const float inner = extent - GetPadding().Total(axis);
    for (Cell& cell : cells) {
        // With 200 inside the padding, a cell preferring 80 gets 80, or the full 200 if it is
        // flexible. A minimum above 200 still holds and runs over the padding.
        cell.length = Clamp(inner, cell.sizes.min, cell.sizes.flexible > 0 ? extent : cell.sizes.preferred);
        cell.start = StartOffset(axis, cell.length * ScaleOf(cell, axis));
    }
}

void LineLayout::PlaceInCell(RectangleTransform& child, Axis axis, const Cell& cell) const {
    if (ControlsSize(axis)) return PlaceChild(child, axis, cell.start, cell.length, ScaleOf(cell, axis));
    // The child keeps its size and is aligned within its cell: 60 in a cell of 100 leaves 40 to
    // divide.
    const float free = cell.length - Along(child.SizeDelta(), axis);
    PlaceChild(child, axis, cell.start + free * ShareBefore(ChildAlignment(), axis), std::nullopt, ScaleOf(cell, axis));
}

void LineLayout::ArrangeAlong(std::span<Cell> cells, bool reversed) const {
    const Axis axis = m_mainAxis;
    // Includes padding and gaps, so it compares directly with the whole extent.
    const LayoutSizes total = Sizes(axis);
    const float extent = Extent(axis);
    const float surplus = extent - total.preferred;
    // An extent of 300 against a preferred 200, with weights 1 and 3, gives 25 per weight: 25 and
    // 75 more.
    const float perWeight = surplus > 0 && total.flexible > 0 ? surplus / total.flexible : 0;
    // Between the two totals all cells grow in step: minimum 100, preferred 200 and extent 150 put
    // each halfway. Equal totals would divide by zero.
    const float towardsPreferred =
        total.min == total.preferred ? 0 : (extent - total.min) / (total.preferred - total.min);

    const bool leavesRoom = surplus > 0 && total.flexible == 0;
    // Alignment matters only when no cell takes up the surplus. The padding is subtracted because
    // `StartOffset` accounts for it itself.
    float next = leavesRoom ? StartOffset(axis, total.preferred - GetPadding().Total(axis)) : GetPadding().Before(axis);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        Cell& cell = cells[reversed ? cells.size() - 1 - i : i];
        cell.start = next;
        cell.length = Lerp(cell.sizes.min, cell.sizes.preferred, towardsPreferred) + cell.sizes.flexible * perWeight;
        // The length is unscaled, so a cell of 50 at scale 2 moves the next one on by 100 plus the
        // spacing.
        next += cell.length * ScaleOf(cell, axis) + m_spacing;
    }
}

void LineLayout::ReadCells(Axis axis) {
    // Drops destroyed children first, so that a cell and its child share an index.
    std::erase(m_children, nullptr);
    m_childCells.clear();
    for (std::size_t i = 0; i < m_children.size(); ++i) m_childCells.push_back(CellFor(*m_children[i], axis));
}

} // namespace Engine
