#pragma once

#include "engine/canvas/CanvasComponent.h"
#include "engine/canvas/layout/Layout.h"

namespace VEXA::UI {

/// Gives its object its preferred size. Unlike a `ContentFitter` it does so while sizes are still being measured,
/// so the group above it sees the new size in the same pass.
class UISizeFitter final : public Engine::CanvasComponent,
                           public Engine::LayoutElement,
                           public Engine::LayoutController {
public:
    void Measure(Engine::Axis axis) override { Fit(axis); }
    Engine::LayoutSizes Sizes(Engine::Axis) const override { return {0, 0, 0}; }

    /// Again, for an element of the object that is measured after this one.
    void Arrange(Engine::Axis axis) override { Fit(axis); }
    bool IsGroup() const override { return false; }

    static void Describe(Engine::Type<UISizeFitter>& type);

private:
    void OnRectChanged() override { MarkLayoutDirty(); }
    void Fit(Engine::Axis axis);

    bool m_fitHorizontal = false;
    bool m_fitVertival = false;
};

} // namespace VEXA::UI
