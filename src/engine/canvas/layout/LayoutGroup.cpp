/*
 * Supplies the steps that groups share: gathering the children to place, finding where a block of
 * them begins, and setting one child's size and position along one axis.
 */
#include "engine/canvas/layout/LayoutGroup.h"

#include "engine/base/types/Type.h"

namespace Engine {

ENGINE_REGISTER(LayoutGroup);

void LayoutGroup::Describe(Type<LayoutGroup>& type) {
    type.Base<CanvasComponent>()
        .Field("padding", &LayoutGroup::m_padding, &LayoutGroup::SetPadding)
        .Field("childAlignment", &LayoutGroup::m_childAlignment, &LayoutGroup::SetChildAlignment);
}

void LayoutGroup::CollectChildren(bool includeInactive) {
    m_children.clear();
    for (Transform* child : GetTransform().Children()) {
        const RectangleTransform* rectangle = RectangleTransform::From(child);
        if (rectangle && (includeInactive || rectangle->IsOnActiveObject()) && !Layout::IsIgnored(*rectangle))
            m_children.emplace_back(rectangle);
    }
}

float LayoutGroup::StartOffset(Axis axis, float length) const {
    // With an extent of 200, 10 of padding at each end and a length of 100, 80 are free; a share
    // of one half starts the block at 10 + 40 = 50.
    const float free = Extent(axis) - m_padding.Total(axis) - length;
    return m_padding.Before(axis) + free * ShareBefore(m_childAlignment, axis);
}

void LayoutGroup::PlaceChild(RectangleTransform& child, Axis axis, float start, std::optional<float> size,
                             float scale) {
    constexpr Vector2 TopLeft(0, 1);
    child.SetAnchors(TopLeft, TopLeft);
    // Comes before the position, which is worked out from the new length.
    if (size) child.SetSizeDelta(With(child.SizeDelta(), axis, *size));

    const float length = Along(child.SizeDelta(), axis) * scale;
    const float pivot = Along(child.Pivot(), axis);
    // Positions grow upwards while `start` counts downwards, hence the signs: start 10, length 40
    // and pivot 0.5 give -30.
    const float position = axis == Axis::Vertical ? -start - length * (1 - pivot) : start + length * pivot;
    child.SetAnchoredPosition(With(child.AnchoredPosition(), axis, position));
}

} // namespace Engine
