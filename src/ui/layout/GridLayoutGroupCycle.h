#pragma once

#include "engine/canvas/layout/GridLayout.h"
#include "ui/layout/LayoutGroupCycle.h"

namespace VEXA::UI {

/// A cycling grid. It makes its view scroll across the start axis: one that fills rows first scrolls vertically.
class GridLayoutGroupCycle final : public LayoutGroupCycle<Engine::GridLayout> {
public:
    GridLayoutGroupCycle() : LayoutGroupCycle(ClassName) {}

    std::optional<Engine::Rect> GetCellRect(unsigned index) const override;
    void OnScrolling(Engine::Vector2 normalizedPosition) override;

    void Measure(Engine::Axis axis) override;
    void Arrange(Engine::Axis axis) override;

    static void Describe(Engine::Type<GridLayoutGroupCycle>& type);

private:
    static constexpr std::string_view ClassName = "GridLayoutGroupCycle";

    void OnCreate() override;

    Engine::Axis ScrollAxis() const { return Across(StartAxis()); }
    int CountToPlace(Engine::Axis axis) const;
    void CalculateCellPositions();
    Engine::Vector2 CellPosition(int index) const;
    void UpdateChildrenPositions(bool cycling);

    // As of the last layout. Any cell's place follows from them, so there is no table of cells.
    int m_laidOutCells = 0;
    int m_actualCellCountX = 1;
    int m_actualCellCountY = 1;
    Engine::Vector2 m_startOffset{};
};

} // namespace VEXA::UI
