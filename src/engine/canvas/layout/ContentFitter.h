#pragma once

#include "engine/canvas/CanvasComponent.h"
#include "engine/canvas/layout/Layout.h"

namespace Engine {

/// Gives its object the size that the object's label, image or group asks for.
class ContentFitter final : public CanvasComponent, public LayoutController {
public:
    enum class Fit { None, Min, Preferred };

    Fit FitAlong(Axis axis) const { return axis == Axis::Vertical ? m_vertical : m_horizontal; }
    void SetFit(Axis axis, Fit fit) { SetLayoutField(axis == Axis::Vertical ? m_vertical : m_horizontal, fit); }

    void Arrange(Axis axis) override;
    bool IsGroup() const override { return false; }

    static void Describe(Type<ContentFitter>& type);

private:
    Fit m_horizontal = Fit::None;
    Fit m_vertical = Fit::None;
};

} // namespace Engine
