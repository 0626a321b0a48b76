/*
 * Resolves each rectangle against its parent's and tells layouts and components when it differs.
 * The setters check their numbers, store them and end in `Apply`, which first resolves downwards
 * and only then announces, so that a hook finds the descendants already in place.
 * `m_owesAnnouncement` carries the debt from the first pass to the second. The remaining methods
 * convert between the rectangle, other spaces and the screen.
 */
#include "engine/canvas/RectangleTransform.h"

#include "engine/base/types/Type.h"
#include "engine/canvas/layout/Layout.h"
#include "engine/graphics/Camera.h"

namespace Engine {

ENGINE_REGISTER(RectangleTransform);
ENGINE_REGISTER_ENUM(RectangleTransform::Edge, Left, Right, Top, Bottom);

void RectangleTransform::Describe(Type<RectangleTransform>& type) {
    using Self = RectangleTransform;
    type.Base<Transform>()
        .Field("anchorMin", &Self::m_anchorMin, &Self::SetAnchorMin)
        .Field("anchorMax", &Self::m_anchorMax, &Self::SetAnchorMax)
        .Field("pivot", &Self::m_pivot, &Self::SetPivot)
        .Field("anchoredPosition", &Self::m_anchoredPosition, &Self::SetAnchoredPosition)
        .Field("sizeDelta", &Self::m_sizeDelta, &Self::SetSizeDelta)
        .Property("offsetMin", &Self::OffsetMin, &Self::SetOffsetMin)
        .Property("offsetMax", &Self::OffsetMax, &Self::SetOffsetMax)
        .Property("size", &Self::Size, &Self::SetSize)
        .Property("rect", &Self::GetRect)
        .Property("worldCorners",
                  [](Self& self) {
                      const auto corners = self.WorldCorners();
                      return std::vector(corners.begin(), corners.end());
                  })
        .Method("SetAnchors(min, max)", &Self::SetAnchors)
        .Method("SetOffsets(min, max)", &Self::SetOffsets)
        .Method("SetSizeAlong(axis, size)", &Self::SetSizeAlong)
        .Method("PlaceFromEdge(edge, inset, size)", &Self::PlaceFromEdge)
        .Method("FillParent()", &Self::FillParent)
        .Method("BoundsIn(space)", &Self::BoundsIn)
        .Method("ScreenToWorld(screenPoint, camera)", &Self::ScreenToWorld)
        .Method("ScreenToLocal(screenPoint, camera)", &Self::ScreenToLocal)
        .Method("ContainsScreenPoint(screenPoint, camera)", &Self::ContainsScreenPoint);
}

RectangleTransform& RectangleTransform::Of(SceneObject& object) {
    RectangleTransform* present = From(&object.GetTransform());
    return present ? *present : object.AddComponent<RectangleTransform>();
}

void RectangleTransform::SetAnchors(Vector2 min, Vector2 max) {
    // Both values are checked before either member is written, so a throw leaves the anchors as
    // they were.
    std::tie(m_anchorMin, m_anchorMax) = std::pair(RequireFinite(min), RequireFinite(max));
    Apply();
}

void RectangleTransform::SetPivot(Vector2 pivot) {
    m_pivot = RequireFinite(pivot);
    Apply();
}

void RectangleTransform::SetOffsets(Vector2 min, Vector2 max) {
    // The reverse of `OffsetMin` and `OffsetMax`. Offsets 10 and 30 with a pivot of 0.5 give
    // position 20 and delta 20, from which `OffsetMin` gets 20 - 20 * 0.5 = 10 again.
    Place(min + (max - min) * m_pivot, max - min);
}

void RectangleTransform::SetSizeAlong(Axis axis, float size) {
    SetSizeDelta(With(m_sizeDelta, axis, size - Along(AnchorBox().Size(), axis)));
}

void RectangleTransform::PlaceFromEdge(Edge edge, float inset, float size) {
    RequireFinite({inset, size});
    const Axis axis = edge == Edge::Top || edge == Edge::Bottom ? Axis::Vertical : Axis::Horizontal;
    const bool isFar = edge == Edge::Top || edge == Edge::Right;
    const float pivot = Along(m_pivot, axis);
    // With both anchors on the edge the box has no extent along this axis, so the size delta set
    // below is the size itself.
    Along(m_anchorMin, axis) = Along(m_anchorMax, axis) = isFar ? 1 : 0;
    // Inset 10, size 40 and pivot 0.25 put the pivot 10 + 10 = 20 from the left edge, or at -10 -
    // 30 = -40 from the right one.
    const float position = isFar ? -inset - size * (1 - pivot) : inset + size * pivot;
    Place(With(m_anchoredPosition, axis, position), With(m_sizeDelta, axis, size));
}

void RectangleTransform::FillParent() {
    m_anchorMin = Vector2(0);
    m_anchorMax = Vector2(1);
    Place(Vector2(0), Vector2(0));
}

std::array<Vector3, 4> RectangleTransform::WorldCorners() const {
    const Vector2 min = m_rect.Min();
    const Vector2 max = m_rect.Max();
    return {ToWorldPoint({min, 0}), ToWorldPoint({min.x, max.y, 0}), ToWorldPoint({max, 0}),
            ToWorldPoint({max.x, min.y, 0})};
}

Rect RectangleTransform::BoundsIn(const Transform* space) const {
    // Where it can, this keeps out of world space, whose rounding would make a resting rectangle tremble.
    const bool isBelow = space && IsWithin(*space);
    Matrix4 matrix = isBelow ? Matrix4(1) : LocalToWorld();
    // Each step puts the parent's level on the left and stops before the pose of `space` itself,
    // so the result is already in its local space.
    for (const Transform* level = this; isBelow && level != space; level = level->Parent())
        matrix = Compose(level->LocalPosition(), level->LocalRotation(), level->LocalScale()) * matrix;

    Vector2 min(std::numeric_limits<float>::infinity());
    Vector2 max = -min;
    for (const float x : {m_rect.x, m_rect.Max().x})
        for (const float y : {m_rect.y, m_rect.Max().y}) {
            // All four corners count, because under a rotation any of them may be the outermost.
            const Vector3 corner = ApplyToPoint(matrix, {x, y, 0});
            const Vector2 point = space && !isBelow ? space->ToLocalPoint(corner) : corner;
            min = glm::min(min, point);
            max = glm::max(max, point);
        }
    return Rect::Between(min, max);
}

std::optional<Vector3> RectangleTransform::ScreenToWorld(Vector2 screenPoint, const Camera* camera) const {
    const std::optional<Vector2> local = ScreenToLocal(screenPoint, camera);
    return local ? std::optional(ToWorldPoint({*local, 0})) : std::nullopt;
}

// Solves `origin + x * right + y * up = ray.origin + distance * ray.direction` by Cramer's rule.
std::optional<Vector2> RectangleTransform::ScreenToLocal(Vector2 screenPoint, const Camera* camera) const {
    if (!camera) return std::nullopt;
    const Ray ray = camera->RayThrough(screenPoint);
    const Matrix4& matrix = LocalToWorld();
    const Vector3 right = matrix[0];
    const Vector3 up = matrix[1];
    const Vector3 toRay = ray.origin - Vector3(matrix[3]);
    const auto volume = [](Vector3 a, Vector3 b, Vector3 c) { return glm::dot(glm::cross(a, b), c); };

    // Zero when the ray runs parallel to the plane or the scale flattens it. The divisions then
    // give infinity or NaN, which `IsFinite` turns into no result.
    const float whole = volume(right, up, ray.direction);
    const Vector2 local = Vector2(volume(toRay, up, ray.direction), volume(right, toRay, ray.direction)) / whole;
    // Negative when the plane lies behind the start of the ray, which counts as a miss.
    const float distance = -volume(right, up, toRay) / whole;
    return IsFinite(local) && distance >= 0 ? std::optional(local) : std::nullopt;
}

bool RectangleTransform::ContainsScreenPoint(Vector2 screenPoint, const Camera* camera) const {
    const std::optional<Vector2> local = ScreenToLocal(screenPoint, camera);
    return local && m_rect.Contains(*local);
}

void RectangleTransform::OnLocalPositionSet() {
    // Runs the formula of `Resolve` backwards, so that the next resolve yields the same position.
    // The rectangle is measured from the pivot and does not change with a move, so nothing is
    // announced.
    const Rect box = AnchorBox();
    m_anchoredPosition = Vector2(LocalPosition()) - (box.Min() + box.Size() * m_pivot);
}

// No hook may run in the midst of a move, so the announcement waits for `OnParentChanged`.
void RectangleTransform::OnRelocated() {
    Resolve();
}

void RectangleTransform::OnEnable() {
    // A debt still open is dropped, so that a later `Announce` does not report a change from
    // before this point.
    m_owesAnnouncement = false;
    Layout::MarkDirty(*this);
}

void RectangleTransform::OnDisable() {
    Layout::MarkDirty(*this);
}

void RectangleTransform::OnParentChanged() {
    Announce();
}

void RectangleTransform::OnChildrenChanged() {
    if (Layout::HasGroup(*this)) Layout::MarkDirty(*this);
}

void RectangleTransform::OnChildrenReordered() {
    OnChildrenChanged();
}

Vector2 RectangleTransform::RequireFinite(Vector2 value) const {
    if (!IsFinite(value)) throw Error("the rectangle of '{}' cannot take ({}, {})", Name(), value.x, value.y);
    return value;
}

Rect RectangleTransform::AnchorBox() const {
    const RectangleTransform* parent = ParentRectangle();
    // Without a parent rectangle the box is empty and at the origin: the anchored position is then
    // the local position, and the size delta the size.
    if (!parent) return {};
    // In a parent that spans -100 to 100, anchors 0.25 and 0.75 give a box that starts at -50 and
    // is 100 long.
    const Vector2 min = parent->m_rect.Min() + parent->Size() * m_anchorMin;
    const Vector2 size = parent->Size() * (m_anchorMax - m_anchorMin);
    return {min.x, min.y, size.x, size.y};
}

void RectangleTransform::Place(Vector2 anchoredPosition, Vector2 sizeDelta) {
    std::tie(m_anchoredPosition, m_sizeDelta) = std::pair(RequireFinite(anchoredPosition), RequireFinite(sizeDelta));
    Apply();
}

void RectangleTransform::Apply() {
    ResolveSubtree();
    Announce();
}

bool RectangleTransform::Resolve() {
    const Rect box = AnchorBox();
    // Stored even if the rectangle turns out the same, since the anchor box can move without
    // changing its size.
    StoreLocalPosition({box.Min() + box.Size() * m_pivot + m_anchoredPosition, LocalPosition().z});

    const Vector2 size = box.Size() + m_sizeDelta;
    // The pivot is the local origin: a width of 100 with pivot 0.25 spans -25 to 75.
    const Rect rect{-size.x * m_pivot.x, -size.y * m_pivot.y, size.x, size.y};
    // A size that has overflowed is refused and the last finite rectangle stays. False also ends
    // the walk in `ResolveSubtree`, as the children's boxes depend on this rectangle alone.
    if (rect == m_rect || !IsFinite(rect.Max())) return false;
    m_rect = rect;
    m_owesAnnouncement = true;
    return true;
}

void RectangleTransform::ResolveSubtree() {
    if (!Resolve()) return;
    for (Transform* child : Children())
        if (RectangleTransform* rectangle = From(child)) rectangle->ResolveSubtree();
}

void RectangleTransform::Announce() {
    // The debt is cleared before the hooks run, so a hook that changes this rectangle again starts
    // an announcement of its own.
    if (!std::exchange(m_owesAnnouncement, false) || !IsOnActiveObject()) return;
    Layout::MarkDirty(*this);
    GetSceneObject().Notify(&RectangleTransform::OnRectChanged);
    // Index and count are read afresh on each pass, so a hook that adds or removes children leaves
    // no stale iterator behind.
    for (int i = 0; i < ChildCount(); ++i)
        if (RectangleTransform* rectangle = From(&GetChild(i))) rectangle->Announce();
}

} // namespace Engine
