#pragma once

#include "engine/base/types/Callable.h"

namespace Engine {
class SceneObject;
}

namespace VEXA::UI {

/// A child of a cycling group has been moved to the cell `index`.
using OnPopulateChild = Engine::Callable<void(Engine::SceneObject* child, int index)>;

/// A layout group that has many cells and only a few children, which it moves from cell to cell as its view scrolls.
class ILayoutGroupCycle {
public:
    /// Sets the number of cells, and populates.
    virtual void SetSize(unsigned value) = 0;

    /// Forgets what each child shows and rebuilds the layout now. The children are filled in the next late frame.
    virtual void Populate() = 0;

    /// From the group's top left corner, with y upwards; none for a cell that the last layout did not have.
    virtual std::optional<Engine::Rect> GetCellRect(unsigned index) const = 0;

protected:
    ~ILayoutGroupCycle() = default;
};

} // namespace VEXA::UI
