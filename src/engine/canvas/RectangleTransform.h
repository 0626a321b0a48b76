#pragma once

#include "engine/canvas/Geometry.h"
#include "engine/scene/Transform.h"

namespace Engine {

class Camera;

/// A transform with a rectangle, placed within the rectangle of its parent.
///
/// The anchors mark a box in the parent, as fractions of its size from the lower left. The rectangle is larger than
/// that box by the size delta, and its pivot lies the anchored position away from the same point of the box. The
/// pivot is the local origin. Local and anchored position follow one another; a template gives the latter.
///
/// Once a change has reached every descendant, each object whose rectangle differs gets `OnRectChanged`.
/// The setters throw for a number that is not finite.
class RectangleTransform final : public Transform {
public:
    enum class Edge { Left, Right, Top, Bottom };

    /// None for a plain transform.
    static RectangleTransform* From(Transform* transform) { return dynamic_cast<RectangleTransform*>(transform); }

    /// The object's rectangle transform, which takes the place of a plain one if need be.
    static RectangleTransform& Of(SceneObject& object);

    RectangleTransform* ParentRectangle() const { return From(Parent()); }

    Vector2 AnchorMin() const { return m_anchorMin; }
    Vector2 AnchorMax() const { return m_anchorMax; }
    Vector2 Pivot() const { return m_pivot; }
    Vector2 AnchoredPosition() const { return m_anchoredPosition; }
    Vector2 SizeDelta() const { return m_sizeDelta; }
    void SetAnchorMin(Vector2 anchor) { SetAnchors(anchor, m_anchorMax); }
    void SetAnchorMax(Vector2 anchor) { SetAnchors(m_anchorMin, anchor); }
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 pivot);
    void SetAnchoredPosition(Vector2 position) { Place(position, m_sizeDelta); }
    void SetSizeDelta(Vector2 delta) { Place(m_anchoredPosition, delta); }

    /// From the lower left corner of the anchor box to that of the rectangle, and the same for the upper right.
    /// Setting one leaves the other corner where it is.
    Vector2 OffsetMin() const { return m_anchoredPosition - m_sizeDelta * m_pivot; }
    Vector2 OffsetMax() const { return OffsetMin() + m_sizeDelta; }
    void SetOffsetMin(Vector2 offset) { SetOffsets(offset, OffsetMax()); }
    void SetOffsetMax(Vector2 offset) { SetOffsets(OffsetMin(), offset); }
    void SetOffsets(Vector2 min, Vector2 max);

    /// In local space.
    const Rect& GetRect() const { return m_rect; }
    Vector2 Size() const { return m_rect.Size(); }

    /// Both keep the anchors.
    void SetSize(Vector2 size) { SetSizeDelta(size - AnchorBox().Size()); }
    void SetSizeAlong(Axis axis, float size);

    /// Anchors the rectangle to one edge of its parent, `inset` away from it and `size` long at right angles to it.
    void PlaceFromEdge(Edge edge, float inset, float size);

    /// Anchors the rectangle to all four edges of its parent, without margins.
    void FillParent();

    /// Lower left, upper left, upper right, lower right.
    std::array<Vector3, 4> WorldCorners() const;

    /// The smallest upright rectangle around this one, in the local space of `space` or in the world.
    Rect BoundsIn(const Transform* space) const;

    /// Where the camera's ray through a point of the screen meets the plane of the rectangle, inside it or not.
    /// None without a camera, and when the ray misses the plane.
    std::optional<Vector3> ScreenToWorld(Vector2 screenPoint, const Camera* camera) const;
    std::optional<Vector2> ScreenToLocal(Vector2 screenPoint, const Camera* camera) const;
    bool ContainsScreenPoint(Vector2 screenPoint, const Camera* camera) const;

    static void Describe(Type<RectangleTransform>& type);

private:
    friend class Layout;

    void OnLocalPositionSet() override;
    void OnRelocated() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;
    void OnChildrenChanged() override;
    void OnChildrenReordered() override;

    Vector2 RequireFinite(Vector2 value) const;
    Rect AnchorBox() const;
    void Place(Vector2 anchoredPosition, Vector2 sizeDelta);
    void Apply();
    bool Resolve();
    void ResolveSubtree();
    void Announce();

    Vector2 m_anchorMin{0.5f};
    Vector2 m_anchorMax{0.5f};
    Vector2 m_pivot{0.5f};
    Vector2 m_anchoredPosition{};
    Vector2 m_sizeDelta{};
    Rect m_rect;
    bool m_owesAnnouncement = false;
    bool m_awaitsLayout = false;
    bool m_isInLayout = false;
};

} // namespace Engine
