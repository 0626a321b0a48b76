#pragma once

#include "engine/canvas/CanvasComponent.h"
#include "engine/canvas/layout/Layout.h"

namespace Engine {

/// The base of what places its object's children. A group measures from its top left corner: to the right on the
/// horizontal axis and downwards on the vertical one.
class LayoutGroup : public CanvasComponent, public LayoutElement, public LayoutController {
public:
    const Padding& GetPadding() const { return m_padding; }
    void SetPadding(Padding padding) { SetLayoutField(m_padding, padding); }
    Alignment ChildAlignment() const { return m_childAlignment; }
    void SetChildAlignment(Alignment alignment) { SetLayoutField(m_childAlignment, alignment); }

    /// What was last reported.
    LayoutSizes Sizes(Axis axis) const final { return m_sizes[axis == Axis::Vertical]; }
    bool IsGroup() const final { return true; }

    static void Describe(Type<LayoutGroup>& type);

protected:
    /// Fills `m_children` with the rectangles among the children that are not ignored. For the horizontal input pass.
    void CollectChildren(bool includeInactive = false);

    /// For the input passes: what the group asks of its own parent.
    void Report(Axis axis, LayoutSizes sizes) { m_sizes[axis == Axis::Vertical] = sizes; }

    /// The group's own size.
    float Extent(Axis axis) const { return Along(Rectangle().Size(), axis); }

    /// Where a block of that length begins: after the padding and the alignment's share of the free space.
    float StartOffset(Axis axis, float length) const;

    /// Anchors `child` to the top left and has it begin at `start`. Without a `size` it keeps its size delta.
    /// It is taken to fill `scale` times its size.
    static void PlaceChild(RectangleTransform& child, Axis axis, float start, std::optional<float> size,
                           float scale = 1);

    /// Placing one child runs hooks, which may destroy another.
    std::vector<Handle<RectangleTransform>> m_children;

private:
    Padding m_padding;
    Alignment m_childAlignment = Alignment::TopLeft;
    std::array<LayoutSizes, 2> m_sizes;
};

} // namespace Engine
