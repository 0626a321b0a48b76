/*
 * Draws a cover with a rectangular hole and decides whether the cover catches a pointer. The hole
 * is a stored copy of the target's bounds in local space, taken by `Refresh`, while pointers are
 * tested against the target directly.
 */
#include "ui/graphics/UIHollowMask.h"

#include "engine/base/types/Type.h"
#include "engine/graphics/Camera.h"

namespace VEXA::UI {

using namespace Engine;

ENGINE_REGISTER(UIHollowMask);

void UIHollowMask::Describe(Type<UIHollowMask>& type) {
    using Self = UIHollowMask;
    type.Base<Graphic>()
        .Field("_target", &Self::_target, &Self::SetTarget)
        .Method("SetTarget(target)", &Self::SetTarget)
        .Method("Refresh()", &Self::Refresh)
        .Method("_SetTarget(min, max)", &Self::_SetTarget)
        .Method("IsRaycastLocationValid(screenPoint, camera)",
                [](Self& self, Vector2 point, Camera* camera) { return self.IsRaycastLocationValid(point, camera); });
}

void UIHollowMask::SetTarget(RectangleTransform* target) {
    _target = target;
    Refresh();
}

void UIHollowMask::Refresh() {
    // Once a refresh has run, `OnEnable` no longer starts one by itself.
    _canRefresh = false;
    SetMeshField(m_hole, _target ? _target->BoundsIn(&Rectangle()) : Rect());
}

void UIHollowMask::BuildMesh(MeshBuilder& mesh) {
    // Without a hole the base class draws the cover.
    if (m_hole == Rect()) return Graphic::BuildMesh(mesh);

    // Each rectangle clockwise from its top left corner, and then a trapezoid between the two along each side.
    constexpr int Corners = 4;
    for (const Rect& rect : {Rectangle().GetRect(), m_hole})
        for (const Vector2 corner :
             {Vector2(rect.x, rect.Max().y), rect.Max(), Vector2(rect.Max().x, rect.y), rect.Min()})
            mesh.AddVertex(corner, GetColor());
    // Vertices 0 to 3 are the outer corners and 4 to 7 the inner ones. The first side is made of
    // (4, 0, 1) and (4, 1, 5), and the last wraps round to corner 0.
    for (int corner = 0; corner < Corners; ++corner) {
        const int next = (corner + 1) % Corners;
        mesh.AddTriangle(Corners + corner, corner, next);
        mesh.AddTriangle(Corners + corner, next, Corners + next);
    }
}

bool UIHollowMask::IsRaycastLocationValid(Vector2 screenPoint, Camera* camera) const {
    // False over the target, so the cover does not catch the pointer there; with no target it
    // catches everywhere.
    return !_target || !_target->ContainsScreenPoint(screenPoint, camera);
}

void UIHollowMask::OnEnable() {
    Graphic::OnEnable();
    if (_canRefresh) Refresh();
}

// Leaves `_target` alone, so the next `Refresh` replaces this hole.
void UIHollowMask::_SetTarget(Vector3 min, Vector3 max) {
    SetMeshField(m_hole, Rect::Between(min, max));
}

} // namespace VEXA::UI
