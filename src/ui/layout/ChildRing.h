#pragma once

#include "engine/canvas/RectangleTransform.h"
#include "ui/layout/ILayoutGroupCycle.h"

namespace VEXA::UI {

/// The children of a cycling group, and the cell that each shows. Of `n` children, cell `i` falls to child `i mod n`,
/// so a window that moves by one cell moves one child. Showing, hiding and filling them waits for `Flush`.
class ChildRing {
public:
    using Child = Engine::Handle<Engine::RectangleTransform>;
    using Placer = std::function<void(Engine::RectangleTransform& child, int index)>;

    /// Any other children, or another order, than before show nothing yet.
    void Adopt(const std::vector<Child>& children);

    /// No child shows anything.
    void Forget();

    /// Gives the children the cells from `start` on. Where those run out, a child keeps the cell it has if that still
    /// exists. With `cycling`, only a child that gets another cell is placed.
    void MoveTo(int start, int cellCount, bool cycling, const Placer& place);

    /// Places every child that has a cell.
    void PlaceAll(int cellCount, const Placer& place) const;

    /// Shows and hides children, and then fills those that were moved. `groupName` is for the log.
    void Flush(const OnPopulateChild& populate, std::string_view groupName);

private:
    static constexpr int NoCell = -1;

    struct Slot {
        Child child;
        int index = NoCell;
        std::optional<bool> pendingActive;
    };

    void Assign(int index, int cellCount, bool cycling, const Placer& place);

    std::vector<Slot> m_slots;
    int m_StartIndex = NoCell;
    std::vector<Child> m_PendingPopulateList;
    std::vector<Child> m_populating;
};

} // namespace VEXA::UI
