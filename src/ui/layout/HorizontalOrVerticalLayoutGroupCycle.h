#pragma once

#include "engine/canvas/layout/LineLayout.h"
#include "ui/layout/LayoutGroupCycle.h"

namespace VEXA::UI {

/// A cycling line of cells that may differ in size. Without `onGetCellSize` every cell is like the first child.
class HorizontalOrVerticalLayoutGroupCycle : public LayoutGroupCycle<Engine::LineLayout> {
public:
    /// Asked for every cell and axis (0 or 1) in every layout. A script returns the last four; what it leaves out is
    /// the minimum for the preferred size, 1 for the scale, and otherwise 0.
    using OnGetCellSize = Engine::Callable<void(int index, int axis, bool controlSize, bool childForceExpand,
                                                float& min, float& preferred, float& flexible, float& scaleFactor)>;

    /// The last cell comes first along the line.
    bool IsReversed() const { return m_Reversed; }
    void SetReversed(bool reversed) { SetLayoutField(m_Reversed, reversed); }

    std::optional<Engine::Rect> GetCellRect(unsigned index) const final;
    void OnScrolling(Engine::Vector2 normalizedPosition) final;

    void Measure(Engine::Axis axis) final;
    void Arrange(Engine::Axis axis) final;

    static void Describe(Engine::Type<HorizontalOrVerticalLayoutGroupCycle>& type);

    OnGetCellSize onGetCellSize;

protected:
    explicit HorizontalOrVerticalLayoutGroupCycle(Engine::Axis mainAxis)
        : LayoutGroupCycle("HorizontalOrVerticlLayoutGroupCycle", mainAxis) {}

private:
    void OnCreate() final { BeginCycling("HorizontalOrVerticalLayoutGroupCycle"); }
    void OnFirstFrame() final;
    void OnDestroy() final;

    std::vector<Cell>& CellsOn(Engine::Axis axis) { return m_CellInfoMap[axis == Engine::Axis::Vertical]; }
    int MeasuredCells() const { return static_cast<int>(m_CellInfoMap[0].size()); }

    /// None, with an error in the log, when the callback fails.
    std::optional<Cell> AskCell(int index, Engine::Axis axis);
    int FirstVisibleIndex();
    void Place(Engine::RectangleTransform& child, int index, Engine::Axis axis);
    void MoveRing(bool cycling);

    bool m_Reversed = false;

    /// For each axis; the two are always equally long.
    std::array<std::vector<Cell>, 2> m_CellInfoMap;
};

/// A cycling row.
class HorizontalLayoutGroupCycle final : public HorizontalOrVerticalLayoutGroupCycle {
public:
    HorizontalLayoutGroupCycle() : HorizontalOrVerticalLayoutGroupCycle(Engine::Axis::Horizontal) {}

    static void Describe(Engine::Type<HorizontalLayoutGroupCycle>& type);
};

/// A cycling column.
class VerticalLayoutGroupCycle final : public HorizontalOrVerticalLayoutGroupCycle {
public:
    VerticalLayoutGroupCycle() : HorizontalOrVerticalLayoutGroupCycle(Engine::Axis::Vertical) {}

    static void Describe(Engine::Type<VerticalLayoutGroupCycle>& type);
};

} // namespace VEXA::UI
