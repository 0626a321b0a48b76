#pragma once

#include "engine/canvas/CanvasComponent.h"
#include "engine/canvas/layout/Layout.h"

namespace Engine {

/// Sizes given by hand, which win over what the object's graphic or group asks for. A negative one is left open.
class LayoutHint final : public CanvasComponent, public LayoutElement {
public:
    /// The group of the parent leaves this object alone.
    bool IgnoresLayout() const { return m_ignoreLayout; }
    void SetIgnoresLayout(bool ignores) { SetLayoutField(m_ignoreLayout, ignores); }

    void SetMinSize(Vector2 size) { SetLayoutField(m_minSize, size); }
    void SetPreferredSize(Vector2 size) { SetLayoutField(m_preferredSize, size); }
    void SetFlexibleSize(Vector2 weights) { SetLayoutField(m_flexibleSize, weights); }

    LayoutSizes Sizes(Axis axis) const override;
    int LayoutPriority() const override { return 1; }

    static void Describe(Type<LayoutHint>& type);

private:
    Vector2 m_minSize{-1};
    Vector2 m_preferredSize{-1};
    Vector2 m_flexibleSize{-1};
    bool m_ignoreLayout = false;
};

} // namespace Engine
